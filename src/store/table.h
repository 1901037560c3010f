#pragma once
// The table database interface: the few operations the program asks of its
// three stores (Settings.mdb, Crysprin.mdb, bcdv.mdb, SQLite files beside
// the program). Every use opens the store and the table, does its work and
// closes both within one event; nothing stays open between events.
//
// Table and field names come from the program's own constants; they are
// still checked against the store's real tables and columns before use and
// quoted in every statement, and values are always bound as parameters.
//
// Failures never throw: each operation returns false and puts one sentence
// naming the file and what is missing or wrong into `error`.
//
// A store that another program is writing at that moment is waited for, up
// to kBusyWaitMs, before an operation gives up on it; then it is told as in
// use by another program, never taken for an empty one.
//
// A store made by a newer program (its PRAGMA user_version above the one
// this program delivers, see storefile.h) is opened read-only: it is read
// as far as it can be, and every write to it is refused with one sentence.

#include "core/common/recordfield.h"
#include "store/storefile.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace gu {

// How long an operation waits for a store that is busy (locked by another
// writer) before it fails.
inline constexpr int kBusyWaitMs = 2000;

// A column as the store declares it. Amounts are Real, captions and dates
// printed as text are Text, counts and day serials Integer.
struct Column {
    enum class Kind { Real, Integer, Text };
    std::string name;
    Kind kind = Kind::Real;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing store for reading and writing (for reading only
    // when a newer program made it). A missing file, and anything that is
    // no plain file (a folder, a named pipe, a link leading nowhere) or an
    // empty one, is a failure: opening never creates a store.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // The schema version the store was built with (PRAGMA user_version).
    bool schemaVersion(int& version, std::string& error);

    // The real columns of a table, in their declared order; fails when the
    // table is missing.
    bool columns(const std::string& table, std::vector<Column>& columns, std::string& error);

    // Empties a table: the delete-all of the record-set reports.
    bool deleteAll(const std::string& table, std::string& error);

    // Whether this program may write the store: false, with the one
    // sentence, for a store a newer program made. begin() and every write
    // of this interface ask it; code writing through handle() writes only
    // after begin(), or asks it first.
    bool writable(std::string& error) const;
    bool newer() const { return newer_; }

    // Writes between begin and commit land together or not at all; closing
    // (or destroying) the database with a transaction open rolls it back.
    bool begin(std::string& error);
    bool commit(std::string& error);
    void rollback();
    // Reads from here on see the store as one moment left it, however
    // others write meanwhile; rollback or closing ends them.
    bool beginRead(std::string& error);

    SQLite::Database* handle() { return db_.get(); }

private:
    bool startTransaction(const char* sql, const char* doing, std::string& error);

    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
    bool inTransaction_ = false;
    bool newer_ = false;
};

// A cursor on one table of an open database.
class Table {
public:
    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens the table with the cursor on its first record (in the order the
    // records were stored); an empty table opens with no current record.
    bool open(Database& db, const std::string& name, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    const std::string& name() const { return name_; }
    const std::vector<Column>& columns() const { return columns_; }
    // Number of records, and whether the cursor stands on one.
    int recordCount() const { return static_cast<int>(rowIds_.size()); }
    bool hasRecord() const { return current_ >= 0 && current_ < recordCount(); }
    // Moves to the next record; after the last one no record is current
    // (hasRecord() turns false). False, with the reason, only when the next
    // record is there but cannot be read, so a record set that fails half
    // way is never taken for a complete one.
    bool moveNext(std::string& error);

    // Reading the current record. A field is found by its name, letters in
    // any case, as the stores have always matched them.
    bool readDouble(const std::string& field, double& value, std::string& error) const;
    bool readInt(const std::string& field, int& value, std::string& error) const;
    // Numbers: not 0 is true. Texts: "Yes"/"True" and "No"/"False", any case.
    bool readBool(const std::string& field, bool& value, std::string& error) const;
    // The value as the column holds it: Real as double, Text as text,
    // Integer as a 16-bit integer when it fits and as double otherwise (day
    // serials).
    bool read(const std::string& field, FieldValue& value, std::string& error) const;
    // Every field of the current record in column order.
    bool readRecord(Record& record, std::string& error) const;
    // Whether the field holds nothing (NULL); the reads above give such a
    // field as 0 or as empty text.
    bool isNull(const std::string& field, bool& null, std::string& error) const;

    // Editing: Edit makes the current record writable, AddNew starts a new
    // empty one. Written values are held until Update stores them; fields
    // not written keep their value (Edit) or their default (AddNew).
    bool edit(std::string& error);
    void addNew();
    // Text goes only into Text columns and numbers only into number
    // columns; Integer columns take whole numbers only.
    bool write(const std::string& field, const FieldValue& value, std::string& error);
    // A boolean goes into a number column as 1 or 0.
    bool write(const std::string& field, bool value, std::string& error);
    bool update(std::string& error);

private:
    int findColumn(const std::string& field, std::string& error) const;
    bool loadCurrent(std::string& error);
    std::string where() const;  // "table T in FILE", for messages

    enum class Mode { Browse, Edit, AddNew };
    Database* db_ = nullptr;
    std::string name_;
    std::vector<Column> columns_;
    std::vector<long long> rowIds_;
    int current_ = -1;
    std::vector<FieldValue> values_;  // the current record, by column
    std::vector<bool> nulls_;         // which of them the store holds as NULL
    Mode mode_ = Mode::Browse;
    std::vector<std::pair<int, FieldValue>> pending_;  // column, value held until Update
};

// The writes of one print, all in one transaction: either every table ends
// up as asked or the store stays as it was.
struct TableWrite {
    enum class Kind {
        EditOne,     // the one record of a one-record table, edited in place
        ReplaceAll,  // every record deleted, then `records` added in order
    };
    std::string table;
    Kind kind = Kind::EditOne;
    std::vector<Record> records;  // exactly one for EditOne
};
bool WriteTables(const std::string& dbPath, const std::vector<TableWrite>& writes, std::string& error);
// The same writes into an open store, within the transaction its caller
// began: the caller commits or rolls back.
bool WriteTables(Database& db, const std::vector<TableWrite>& writes, std::string& error);

// Edits the one record of `table`, writing the fields in order, then updates.
bool WriteOneRecord(const std::string& dbPath, const std::string& table, const Record& record, std::string& error);

// Deletes every record of `table`, then adds one per entry of `records`.
bool ReplaceAllRecords(const std::string& dbPath, const std::string& table, const std::vector<Record>& records,
                       std::string& error);

// Reading: one field of the first record, the first record, every record.
bool ReadField(const std::string& dbPath, const std::string& table, const std::string& field, FieldValue& value,
               std::string& error);
bool ReadOneRecord(const std::string& dbPath, const std::string& table, Record& record, std::string& error);
bool ReadAllRecords(const std::string& dbPath, const std::string& table, std::vector<Record>& records,
                    std::string& error);

// A table or column name quoted for a statement ("a""b" for a"b).
std::string QuoteIdentifier(const std::string& name);

// The number of records in a table.
bool CountRecords(const std::string& dbPath, const std::string& table, int& count, std::string& error);

}  // namespace gu
