// Variables of the measurement table that the program's reset zeroes.
#pragma once

namespace table {

struct TableState {};

}  // namespace table
