// The output-rank refresh: from the seed and the local date and hour.
#pragma once

namespace six {

class Table;

void xuat_ganso_2(Table& table);

} // namespace six
