// The sound toggle: keeps the background music playing or silent.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Amthanh final : public TableEntity {
public:
    Amthanh() : TableEntity(Kind::amthanh) {}

    void onCreate() override;
    void onUpdate() override;
    void onPointerRelease() override;
};

} // namespace six
