// The bet prompt, shown once when the table starts and fading away.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Nhandedat final : public TableEntity {
public:
    Nhandedat() : TableEntity(Kind::nhandedat) {}

    void onCreate() override;
    void onTimer(int timer) override;
};

} // namespace six
