// The seed store's integrity check, run at every landing of the bowl.
#pragma once

namespace six {

class Table;

void check_nhap_nhay(Table& table);

} // namespace six
