// The seed store's load-or-create, run once by the state controller's start-up.
#pragma once

namespace six {

class Table;
class Toado;

void day_nhap_nhay(Table& table, Toado& controller);

} // namespace six
