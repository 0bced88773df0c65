// The input-weight refresh: from the state controller's bit table and the local date and hour.
#pragma once

namespace six {

class Table;
class Toado;

void xuat_ganso(Table& table, const Toado& controller);

} // namespace six
