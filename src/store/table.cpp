/*
 * Wraps a SQLite store as a Database connection and gives record-at-a-time access through Table,
 * in the manner of an edit buffer. The order of use is: open a Database, open a Table on it, move
 * through the records, and to write call edit or addNew, then write the fields, then update.
 * Database holds the connection, the newer-program flag that makes it read-only, and whether a
 * transaction is open. Table holds a pointer to its Database, the row ids read at open, the
 * current record's values with their NULL flags, and the pending writes. The free functions at the
 * end open, read or write a whole table in one call; the path form of WriteTables wraps every
 * write in one transaction.
 */
#include "store/table.h"

#include "core/common/numformat.h"
#include "core/common/text.h"
#include "store/storefile.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

namespace gu {

// Doubling each double quote keeps the name a single identifier: the name a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

// Identifiers are quoted even though they were checked against the store:
// a name is never pasted into a statement as it stands.
std::string Quote(const std::string& name) { return QuoteIdentifier(name); }

// Only three kinds come out of this. Any declared type containing INT is Integer; one containing
// CHAR, CLOB or TEXT is Text; everything else, an empty type included, is Real. For example,
// VARCHAR(50) gives Text, BIGINT gives Integer and DOUBLE gives Real.
Column::Kind KindOf(std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // SQLite's own affinity rules, in its order.
    if (declared.find("INT") != std::string::npos) return Column::Kind::Integer;
    if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
        declared.find("TEXT") != std::string::npos)
        return Column::Kind::Text;
    return Column::Kind::Real;
}

std::string Where(const std::string& table, const std::string& path) { return "table " + table + " in " + path; }

std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

bool IsText(const FieldValue& v) { return std::holds_alternative<std::string>(v); }

// Anything that is neither a double nor an int16 gives 0, so callers check IsText first wherever
// text must be refused.
double AsDouble(const FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int16_t>(&v)) return *i;
    return 0;
}

std::string Describe(const FieldValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return "the text \"" + *s + "\"";
    return PlainNumber(AsDouble(v));
}

}  // namespace

// ---------------------------------------------------------------- Database

Database::Database() = default;

// Closing rolls back an open transaction, so a Database destroyed in the middle of a write leaves
// the store unchanged.
Database::~Database() { close(); }

bool Database::open(const std::string& path, std::string& error) {
    // Any earlier connection is closed, and its open transaction rolled back, before the new path
    // is tried. If the open fails, the object stays closed.
    close();
    // Looked at before SQLite opens it: opening a named pipe would wait for ever.
    if (const std::string problem = StoreFileProblem(path); !problem.empty()) {
        error = "Cannot open " + path + ": " + problem + ".";
        return false;
    }
    try {
        // Read-write without CREATE: a mistyped path never leaves an empty store behind.
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
        // Another program writing the store holds its lock for a moment only.
        db->setBusyTimeout(kBusyWaitMs);
        // Touch the schema now, so that a file that is no store fails here
        // and not half-way through a write.
        db->execAndGet("PRAGMA schema_version");
        // Decided on the read-write handle because it queries sqlite_master and user_version; only
        // afterwards is the handle swapped for a read-only one.
        const bool newer = MadeByNewerProgram(*db, path);
        if (newer) {
            // Nothing can write through a read-only connection, whatever asks.
            db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY);
            db->setBusyTimeout(kBusyWaitMs);
        }
        // The members are set only after every step has succeeded, so a failed open changes none
        // of them.
        db_ = std::move(db);
        path_ = path;
        newer_ = newer;
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot open " + path, path, e);
        return false;
    }
}

bool Database::writable(std::string& error) const {
    if (!db_) {
        error = "No store is open.";
        return false;
    }
    if (newer_) {
        error = NewerStoreRefusal(path_);
        return false;
    }
    return true;
}

void Database::close() {
    // The rollback must come before reset, because rollback needs db_ to issue ROLLBACK.
    if (db_ && inTransaction_) rollback();
    db_.reset();
    inTransaction_ = false;
    newer_ = false;
}

bool Database::schemaVersion(int& version, std::string& error) {
    if (!db_) {
        error = "No store is open.";
        return false;
    }
    try {
        version = db_->execAndGet("PRAGMA user_version").getInt();
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot read the schema version of " + path_, path_, e);
        return false;
    }
}

bool Database::columns(const std::string& table, std::vector<Column>& columns, std::string& error) {
    if (!db_) {
        error = "No store is open to find table " + table + ".";
        return false;
    }
    try {
        SQLite::Statement find(*db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        find.bind(1, table);
        if (!find.executeStep()) {
            error = "Table " + table + " is missing from " + path_ + ".";
            return false;
        }
        const std::string realName = find.getColumn(0).getString();
        SQLite::Statement info(*db_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
        info.bind(1, realName);
        std::vector<Column> found;
        while (info.executeStep())
            found.push_back({info.getColumn(0).getString(), KindOf(info.getColumn(1).getString())});
        // columns is replaced only on success; on failure the caller's vector is left as it was.
        columns = std::move(found);
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot read table " + table + " in " + path_, path_, e);
        return false;
    }
}

bool Database::deleteAll(const std::string& table, std::string& error) {
    std::vector<Column> cols;
    // columns() both confirms that the table exists and supplies an error naming it. The DELETE
    // then uses the caller's spelling, which SQLite also matches regardless of case.
    if (!writable(error) || !columns(table, cols, error)) return false;
    try {
        db_->exec("DELETE FROM " + Quote(table));
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot empty " + Where(table, path_), path_, e);
        return false;
    }
}

bool Database::begin(std::string& error) {
    // IMMEDIATE takes the write lock at once, so a store that stays busy fails here, after the
    // busy wait, rather than at the first write.
    return writable(error) && startTransaction("BEGIN IMMEDIATE", "write to", error);
}

// There is no writable check here, because reading is allowed on a store that a newer program
// made.
bool Database::beginRead(std::string& error) { return startTransaction("BEGIN DEFERRED", "read", error); }

bool Database::startTransaction(const char* sql, const char* doing, std::string& error) {
    if (!db_) {
        error = "No store is open.";
        return false;
    }
    try {
        db_->exec(sql);
        // Set only once BEGIN has succeeded, so commit and rollback never act on a transaction
        // that was not started.
        inTransaction_ = true;
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure(std::string("Cannot ") + doing + " " + path_, path_, e);
        return false;
    }
}

bool Database::commit(std::string& error) {
    if (!db_ || !inTransaction_) {
        error = "No write is under way in " + path_ + ".";
        return false;
    }
    try {
        db_->exec("COMMIT");
        inTransaction_ = false;
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot write to " + path_, path_, e);
        // After a failed COMMIT, rollback clears the transaction flag whether or not SQLite had
        // already ended the transaction.
        rollback();
        return false;
    }
}

void Database::rollback() {
    if (!db_ || !inTransaction_) return;
    // The flag is cleared before ROLLBACK, so a ROLLBACK that throws still leaves the object out
    // of its transaction.
    inTransaction_ = false;
    try {
        db_->exec("ROLLBACK");
    } catch (const std::exception&) {
        // SQLite has already rolled back when COMMIT itself failed.
    }
}

// ---------------------------------------------------------------- Table

Table::Table() = default;

Table::~Table() { close(); }

// Gives an empty path when no Database is attached.
std::string Table::where() const { return Where(name_, db_ ? db_->path() : std::string()); }

bool Table::open(Database& db, const std::string& name, std::string& error) {
    close();
    std::vector<Column> cols;
    if (!db.columns(name, cols, error)) return false;
    try {
        std::vector<long long> ids;
        // Every row id is read once, at open, in rowid order. loadCurrent then fetches records one
        // at a time by those ids, so rows added through other connections after open are not seen.
        SQLite::Statement select(*db.handle(), "SELECT rowid FROM " + Quote(name) + " ORDER BY rowid");
        while (select.executeStep()) ids.push_back(select.getColumn(0).getInt64());
        db_ = &db;
        name_ = name;
        columns_ = std::move(cols);
        rowIds_ = std::move(ids);
        current_ = 0;
        mode_ = Mode::Browse;
        pending_.clear();
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot read " + Where(name, db.path()), db.path(), e);
        return false;
    }
    // When the table has records, the first one (current_ is 0) is loaded now. If that load fails,
    // the Table is left closed.
    if (hasRecord() && !loadCurrent(error)) {
        close();
        return false;
    }
    return true;
}

void Table::close() {
    db_ = nullptr;
    name_.clear();
    columns_.clear();
    rowIds_.clear();
    values_.clear();
    nulls_.clear();
    pending_.clear();
    current_ = -1;
    mode_ = Mode::Browse;
}

bool Table::moveNext(std::string& error) {
    if (!db_) {
        error = "No table is open.";
        return false;
    }
    // current_ stops at recordCount, one past the last record. There no record is loaded, and
    // moving again changes nothing; any pending writes are dropped in either case.
    if (current_ < recordCount()) ++current_;
    mode_ = Mode::Browse;
    pending_.clear();
    if (!hasRecord()) return true;
    return loadCurrent(error);
}

bool Table::loadCurrent(std::string& error) {
    // Reset first, so a failed load leaves blank values rather than the previous record's values.
    values_.assign(columns_.size(), FieldValue{});
    nulls_.assign(columns_.size(), false);
    try {
        SQLite::Statement select(*db_->handle(), "SELECT * FROM " + Quote(name_) + " WHERE rowid = ?");
        select.bind(1, static_cast<int64_t>(rowIds_[current_]));
        if (!select.executeStep()) {
            error = Capitalised(where()) + " lost its record while it was read.";
            return false;
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const SQLite::Column col = select.getColumn(static_cast<int>(i));
            if (col.isNull()) {
                nulls_[i] = true;
                // A NULL field reads as empty text or as 0.0, depending on the column kind, and
                // nulls_ records that it was NULL. isNull is how a caller tells the two apart.
                values_[i] = columns_[i].kind == Column::Kind::Text ? FieldValue{std::string()} : FieldValue{0.0};
            } else if (col.isText() || col.isBlob()) {
                // A blob comes back as its bytes in a string.
                values_[i] = col.getString();
            } else if (col.isInteger() && columns_[i].kind != Column::Kind::Real) {
                // A whole number in a column that is not Real becomes an int16 when it fits and a
                // double otherwise. For example, 5 gives int16 5 and 70000 gives 70000.0. In a
                // Real column the earlier branch is skipped, so 5 reads as 5.0.
                const long long v = col.getInt64();
                if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
                    values_[i] = static_cast<std::int16_t>(v);
                else
                    values_[i] = static_cast<double>(v);
            } else {
                values_[i] = col.getDouble();
            }
        }
        return true;
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot read " + where(), db_->path(), e);
        return false;
    }
}

// Names are compared with SameLetters. Returns the column's position, or -1 with error set.
int Table::findColumn(const std::string& field, std::string& error) const {
    if (!db_) {
        error = "No table is open to find field " + field + ".";
        return -1;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (SameLetters(columns_[i].name, field)) return static_cast<int>(i);
    error = "Field " + field + " is missing from " + where() + ".";
    return -1;
}

bool Table::read(const std::string& field, FieldValue& value, std::string& error) const {
    const int col = findColumn(field, error);
    if (col < 0) return false;
    if (!hasRecord()) {
        error = Capitalised(where()) + " holds no record.";
        return false;
    }
    value = values_[col];
    return true;
}

bool Table::isNull(const std::string& field, bool& null, std::string& error) const {
    FieldValue ignored;
    if (!read(field, ignored, error)) return false;
    // This findColumn cannot fail, because read has just found the same field.
    null = nulls_[findColumn(field, error)];
    return true;
}

bool Table::readDouble(const std::string& field, double& value, std::string& error) const {
    FieldValue v;
    if (!read(field, v, error)) return false;
    if (IsText(v)) {
        error = "Field " + field + " of " + where() + " holds text, not a number.";
        return false;
    }
    value = AsDouble(v);
    return true;
}

bool Table::readInt(const std::string& field, int& value, std::string& error) const {
    double d = 0;
    if (!readDouble(field, d, error)) return false;
    // Refuses NaN, infinities, fractions and anything beyond the range of int. For example, 3.0
    // gives 3, while 2.5 fails with "holds 2.5, not a whole number".
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > std::numeric_limits<int>::max()) {
        error = "Field " + field + " of " + where() + " holds " + PlainNumber(d) + ", not a whole number.";
        return false;
    }
    value = static_cast<int>(d);
    return true;
}

bool Table::readBool(const std::string& field, bool& value, std::string& error) const {
    FieldValue v;
    if (!read(field, v, error)) return false;
    if (!IsText(v)) {
        // Any nonzero number is true. A NULL in a number column reads as 0, so it is false.
        value = AsDouble(v) != 0;
        return true;
    }
    const std::string& s = std::get<std::string>(v);
    // Yes/True and No/False are recognised through SameLetters. Any other text is an error,
    // including the empty text that a NULL text column reads as.
    if (SameLetters(s, "Yes") || SameLetters(s, "True")) {
        value = true;
        return true;
    }
    if (SameLetters(s, "No") || SameLetters(s, "False")) {
        value = false;
        return true;
    }
    error = "Field " + field + " of " + where() + " holds \"" + s + "\", not yes or no.";
    return false;
}

bool Table::readRecord(Record& record, std::string& error) const {
    if (!db_) {
        error = "No table is open.";
        return false;
    }
    if (!hasRecord()) {
        error = Capitalised(where()) + " holds no record.";
        return false;
    }
    Record out;
    out.reserve(columns_.size());
    // Pairs each column name with its loaded value, so a NULL field appears here as its empty text
    // or 0.
    for (std::size_t i = 0; i < columns_.size(); ++i) out.push_back({columns_[i].name, values_[i]});
    record = std::move(out);
    return true;
}

bool Table::edit(std::string& error) {
    if (!db_) {
        error = "No table is open.";
        return false;
    }
    if (!hasRecord()) {
        error = Capitalised(where()) + " holds no record.";
        return false;
    }
    // Entering Edit drops any writes left over from an earlier Edit or AddNew that was never
    // updated.
    mode_ = Mode::Edit;
    pending_.clear();
    return true;
}

// Needs no current record, so it works on an empty table; nothing is checked until update.
void Table::addNew() {
    mode_ = Mode::AddNew;
    pending_.clear();
}

bool Table::write(const std::string& field, const FieldValue& value, std::string& error) {
    if (mode_ == Mode::Browse) {
        error = "Field " + field + " of " + where() + " was written without Edit or AddNew.";
        return false;
    }
    const int col = findColumn(field, error);
    if (col < 0) return false;
    const Column& column = columns_[col];
    // Each value is checked against its column kind as it is written, so update only binds values
    // already known to fit.
    if (column.kind == Column::Kind::Text && !IsText(value)) {
        error = "Field " + column.name + " of " + where() + " takes text, not the number " + Describe(value) + ".";
        return false;
    }
    if (column.kind != Column::Kind::Text) {
        if (IsText(value)) {
            error = "Field " + column.name + " of " + where() + " takes a number, not " + Describe(value) + ".";
            return false;
        }
        const double d = AsDouble(value);
        if (std::isnan(d)) {
            error = "Field " + column.name + " of " + where() + " was given no number (NaN).";
            return false;
        }
        if (column.kind == Column::Kind::Integer &&
            (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)) {
            error = "Field " + column.name + " of " + where() + " takes whole numbers, not " + Describe(value) + ".";
            return false;
        }
    }
    // A field written twice keeps the last value, as an edit buffer does.
    for (auto& [index, held] : pending_)
        if (index == col) {
            held = value;
            return true;
        }
    // New fields are appended in the order they are first written, and that order becomes the
    // column order in the SQL that update builds.
    pending_.emplace_back(col, value);
    return true;
}

bool Table::write(const std::string& field, bool value, std::string& error) {
    // A bool is stored as int16 1 or 0, so it passes the number-column checks.
    return write(field, FieldValue{static_cast<std::int16_t>(value ? 1 : 0)}, error);
}

bool Table::update(std::string& error) {
    if (mode_ == Mode::Browse) {
        error = "Update of " + where() + " without Edit or AddNew.";
        return false;
    }
    // The mode and the pending writes are taken and cleared before anything can fail. So every
    // update, successful or not, returns the Table to Browse with an empty buffer.
    const Mode mode = mode_;
    mode_ = Mode::Browse;
    auto pending = std::move(pending_);
    pending_.clear();
    if (!db_->writable(error)) return false;
    // An Edit with nothing written issues no statement.
    if (mode == Mode::Edit && pending.empty()) return true;

    std::string sql;
    if (mode == Mode::Edit) {
        sql = "UPDATE " + Quote(name_) + " SET ";
        for (std::size_t i = 0; i < pending.size(); ++i)
            sql += (i ? ", " : "") + Quote(columns_[pending[i].first].name) + " = ?";
        sql += " WHERE rowid = ?";
    } else if (pending.empty()) {
        // An AddNew with no fields still inserts a row, with every column at its default.
        sql = "INSERT INTO " + Quote(name_) + " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            names += (i ? ", " : "") + Quote(columns_[pending[i].first].name);
            marks += i ? ", ?" : "?";
        }
        sql = "INSERT INTO " + Quote(name_) + " (" + names + ") VALUES (" + marks + ")";
    }
    try {
        SQLite::Statement statement(*db_->handle(), sql);
        int index = 1;
        for (const auto& [col, value] : pending) {
            // Values are bound in pending order: text as text, Integer columns as 64-bit integers
            // and the rest as doubles. write has already checked that an Integer column's value is
            // whole, so the cast drops nothing.
            if (const auto* s = std::get_if<std::string>(&value))
                statement.bind(index, *s);
            else if (columns_[col].kind == Column::Kind::Integer)
                statement.bind(index, static_cast<int64_t>(AsDouble(value)));
            else
                statement.bind(index, AsDouble(value));
            ++index;
        }
        // The last placeholder of the UPDATE is the current record's rowid.
        if (mode == Mode::Edit) statement.bind(index, static_cast<int64_t>(rowIds_[current_]));
        const int changed = statement.exec();
        // Zero rows changed means the current row id no longer exists in the store.
        if (changed != 1) {
            error = Capitalised(where()) + " lost its record while it was written.";
            return false;
        }
    } catch (const std::exception& e) {
        error = StoreFailure("Cannot write to " + where(), db_->path(), e);
        return false;
    }
    if (mode == Mode::AddNew) {
        // The new row's id is appended, but current_ does not move, and the new record is not
        // loaded.
        rowIds_.push_back(db_->handle()->getLastInsertRowid());
        return true;
    }
    // After an Edit the record is read back, so values_ shows what the store now holds.
    return loadCurrent(error);
}

// ---------------------------------------------------------------- convenience

bool WriteTables(const std::string& dbPath, const std::vector<TableWrite>& writes, std::string& error) {
    Database db;
    if (!db.open(dbPath, error)) return false;
    if (!db.begin(error)) return false;
    // A failure leaves the transaction open: closing the database rolls it back.
    return WriteTables(db, writes, error) && db.commit(error);
}

bool WriteTables(Database& db, const std::vector<TableWrite>& writes, std::string& error) {
    const std::string& dbPath = db.path();
    for (const TableWrite& w : writes) {
        // Checked before the ReplaceAll delete or any write, so a wrong record count fails with
        // nothing changed. An EditOne writes into the table's first record, the one open loads.
        if (w.kind == TableWrite::Kind::EditOne && w.records.size() != 1) {
            error = "Table " + w.table + " in " + dbPath + " takes exactly one record.";
            return false;
        }
        // ReplaceAll empties the table and then adds every record, within whatever transaction the
        // caller began; the path form begins one.
        if (w.kind == TableWrite::Kind::ReplaceAll && !db.deleteAll(w.table, error)) return false;
        Table table;
        // The Table is opened after the delete, so for ReplaceAll its list of row ids starts
        // empty.
        if (!table.open(db, w.table, error)) return false;
        for (const Record& record : w.records) {
            if (w.kind == TableWrite::Kind::EditOne) {
                if (!table.edit(error)) return false;
            } else {
                table.addNew();
            }
            for (const RecordField& field : record)
                if (!table.write(field.name, field.value, error)) return false;
            if (!table.update(error)) return false;
        }
    }
    return true;
}

bool WriteOneRecord(const std::string& dbPath, const std::string& table, const Record& record, std::string& error) {
    return WriteTables(dbPath, {{table, TableWrite::Kind::EditOne, {record}}}, error);
}

bool ReplaceAllRecords(const std::string& dbPath, const std::string& table, const std::vector<Record>& records,
                       std::string& error) {
    return WriteTables(dbPath, {{table, TableWrite::Kind::ReplaceAll, records}}, error);
}

bool ReadField(const std::string& dbPath, const std::string& table, const std::string& field, FieldValue& value,
               std::string& error) {
    Database db;
    Table t;
    // Reads the first record's field. t is declared after db, so it is destroyed first and never
    // outlives the connection it points to.
    return db.open(dbPath, error) && t.open(db, table, error) && t.read(field, value, error);
}

bool ReadOneRecord(const std::string& dbPath, const std::string& table, Record& record, std::string& error) {
    Database db;
    Table t;
    return db.open(dbPath, error) && t.open(db, table, error) && t.readRecord(record, error);
}

bool ReadAllRecords(const std::string& dbPath, const std::string& table, std::vector<Record>& records,
                    std::string& error) {
    Database db;
    Table t;
    if (!db.open(dbPath, error) || !t.open(db, table, error)) return false;
    std::vector<Record> out;
    // Each pass reads the current record and then advances. After the last record moveNext leaves
    // none, and the loop ends; an empty table gives an empty vector. records is replaced only when
    // every step succeeds.
    while (t.hasRecord()) {
        Record r;
        if (!t.readRecord(r, error) || !t.moveNext(error)) return false;
        out.push_back(std::move(r));
    }
    records = std::move(out);
    return true;
}

bool CountRecords(const std::string& dbPath, const std::string& table, int& count, std::string& error) {
    Database db;
    Table t;
    if (!db.open(dbPath, error) || !t.open(db, table, error)) return false;
    // This is the number of row ids read when the table was opened.
    count = t.recordCount();
    return true;
}

}  // namespace gu
