#pragma once

#include <functional>

class Database;

// Where the catalog helpers find the open setting at each call: the data module hands in its current connection
// (selecting another setting replaces it, and none is there before the tables are opened); tests and tools hand in a
// database of their own with fixedDatabase.
using DatabaseGetter = std::function<Database&()>;

inline DatabaseGetter fixedDatabase(Database& db) {
    return [&db]() -> Database& { return db; };
}
