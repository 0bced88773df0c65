// The orbiter's sparks: a stream that follows quay, paused by the Enter key.
#pragma once

#include "core/TableEntity.h"

namespace six {

class Hieuung final : public TableEntity {
public:
    Hieuung() : TableEntity(Kind::hieuung) {}
};

} // namespace six
