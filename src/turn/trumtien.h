// The marker that sits on the selected chip button.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Trumtien final : public TableEntity {
public:
    Trumtien() : TableEntity(Kind::trumtien) {}
    // Stands on the selected chip button.
    void onUpdate() override;
};

} // namespace six
