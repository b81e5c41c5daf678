#pragma once

class Database;

// A transaction for the life of the object: commit() makes it last; leaving the scope without commit() (also by an
// exception) rolls it back. A transaction opened inside another one is a savepoint of it. After a rollback the
// cursors open on the database re-read their rows.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& db;
    bool open = true;
};
