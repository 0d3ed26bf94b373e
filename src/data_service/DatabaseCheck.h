// A look into a database file before the game relies on it.
#pragma once

#include <string>
#include <vector>

// Whether `file` opens as a whole database holding each of `tables` with the columns the store
// reads; `why` says why not. A package that does not would replace a good copy with one the game
// cannot start from.
bool DatabaseHoldsTables(const std::string& file, const std::vector<std::string>& tables, std::string& why);
