// The sound toggle: keeps the background music playing or silent.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Amthanh final : public TableEntity {
public:
    Amthanh() : TableEntity(Kind::amthanh) {}

    // The music is on at every start.
    void onCreate() override;
    // Keeps the music playing (frame 0) or stopped (frame 1).
    void onUpdate() override;
    // Flips music on and off.
    void onPointerRelease() override;
};

} // namespace six
