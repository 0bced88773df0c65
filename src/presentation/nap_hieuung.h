// The bowl's sparks: a puff where the bowl stood, every 10 frames.
#pragma once

#include "core/TableEntity.h"

namespace six {

class NapHieuung final : public TableEntity {
public:
    NapHieuung() : TableEntity(Kind::nap_hieuung) {}
};

} // namespace six
