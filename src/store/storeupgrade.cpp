#include "store/storeupgrade.h"

#include "store/storefile.h"
#include "store/table.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace gu {

namespace {

struct ColumnLayout {
    std::string name;
    std::string type;
    int notNull = 0;
    std::string defaultValue;  // as declared, empty when none
    int primaryKey = 0;

    bool operator==(const ColumnLayout& other) const {
        return std::tie(name, type, notNull, defaultValue, primaryKey) ==
               std::tie(other.name, other.type, other.notNull, other.defaultValue, other.primaryKey);
    }
};

// The schema name is pasted in as it stands; every call in this file passes "main".
int UserVersion(SQLite::Database& db, const std::string& schema) {
    return db.execAndGet("PRAGMA " + schema + ".user_version").getInt();
}

std::vector<ColumnLayout> Layout(SQLite::Database& db, const std::string& schema, const std::string& table) {
    SQLite::Statement info(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?, ?) ORDER BY cid");
    info.bind(1, table);
    info.bind(2, schema);
    std::vector<ColumnLayout> columns;
    while (info.executeStep())
        columns.push_back({info.getColumn(0).getString(), info.getColumn(1).getString(), info.getColumn(2).getInt(),
                           info.getColumn(3).getString(), info.getColumn(4).getInt()});
    return columns;
}

bool HasColumn(const std::vector<ColumnLayout>& columns, const std::string& name) {
    return std::any_of(columns.begin(), columns.end(), [&](const ColumnLayout& c) { return c.name == name; });
}

bool HasTable(SQLite::Database& db, const std::string& schema, const std::string& table) {
    SQLite::Statement find(db, "SELECT 1 FROM " + schema + ".sqlite_master WHERE type = 'table' AND name = ?");
    find.bind(1, table);
    return find.executeStep();
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// A name for the old table while the new one is built, free in the store.
std::string SpareName(SQLite::Database& db, const std::string& table) {
    // If Setup_before_upgrade is already taken, Setup_before_upgrade_ is tried next, then a name
    // with two underscores, and so on.
    std::string name = table + "_before_upgrade";
    while (HasTable(db, "main", name)) name += "_";
    return name;
}

// The delivered table in the user's store: created as delivered, the
// user's records carried over column by column.
void RebuildTable(SQLite::Database& db, const std::string& table, const std::string& createSql,
                  const std::vector<ColumnLayout>& before, const std::vector<ColumnLayout>& after) {
    const std::string old = SpareName(db, table);
    // The user's table is renamed aside first, because createSql creates a table of the same name
    // and would clash with it.
    db.exec("ALTER TABLE main." + QuoteIdentifier(table) + " RENAME TO " + QuoteIdentifier(old));
    db.exec(createSql);

    std::vector<std::string> targets;
    std::vector<std::string> sources;
    std::vector<std::string> added;
    // Columns are walked in the delivered order. A column is carried over only when the user's
    // table has one of exactly that name, compared case-sensitively here; otherwise it counts as
    // new.
    for (const ColumnLayout& column : after) {
        const std::string name = QuoteIdentifier(column.name);
        if (HasColumn(before, column.name)) {
            targets.push_back(name);
            sources.push_back("o." + name);
        } else {
            added.push_back(name);
        }
    }
    // Whether the delivered table holds a record to take values for new columns from. Without one,
    // the INSERT leaves the new columns to their declared defaults.
    const bool deliveredRecord =
        db.execAndGet("SELECT count(*) FROM delivered." + QuoteIdentifier(table)).getInt() > 0;
    std::string from = "main." + QuoteIdentifier(old) + " AS o";
    if (!added.empty() && deliveredRecord) {
        // A new column takes the value the delivered record holds for it.
        for (const std::string& name : added) {
            targets.push_back(name);
            sources.push_back("d." + name);
        }
        // This is a cross join with a one-row subquery, so every old record is paired with the
        // same delivered values. Suppose the old table has A and B, and the delivered one has A, B
        // and C with C = 5 in its record. That gives INSERT (A, B, C) SELECT o.A, o.B, d.C, so
        // each row keeps its A and B and gets C = 5.
        from += ", (SELECT " + Joined(added) + " FROM delivered." + QuoteIdentifier(table) + " LIMIT 1) AS d";
    }
    // ORDER BY o.rowid inserts the records in their old order, so they keep their relative order
    // in the rebuilt table.
    if (!targets.empty())
        db.exec("INSERT INTO main." + QuoteIdentifier(table) + " (" + Joined(targets) + ") SELECT " +
                Joined(sources) + " FROM " + from + " ORDER BY o.rowid");
    // The renamed table is dropped last, so a failure anywhere above still has the user's records
    // in it, and the caller's rollback restores its name.
    db.exec("DROP TABLE main." + QuoteIdentifier(old));
}

void BringTablesUp(SQLite::Database& db) {
    // Names starting with sqlite_ are SQLite's internal tables and are skipped.
    SQLite::Statement tables(db,
                             "SELECT name, sql FROM delivered.sqlite_master WHERE type = 'table' "
                             "AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    std::vector<std::pair<std::string, std::string>> delivered;
    while (tables.executeStep()) delivered.emplace_back(tables.getColumn(0).getString(), tables.getColumn(1).getString());
    // Every name is collected and the statement is reset before any change is made, so the loop
    // below never alters the schema while this statement is still stepping.
    tables.reset();

    for (const auto& [table, createSql] : delivered) {
        // The delivered CREATE statement names no schema: it builds in main.
        if (!HasTable(db, "main", table)) {
            db.exec(createSql);
            // SELECT * depends on the freshly created table having exactly the delivered columns
            // in the delivered order, which createSql guarantees.
            db.exec("INSERT INTO main." + QuoteIdentifier(table) + " SELECT * FROM delivered." + QuoteIdentifier(table));
            continue;
        }
        const std::vector<ColumnLayout> before = Layout(db, "main", table);
        const std::vector<ColumnLayout> after = Layout(db, "delivered", table);
        // A table whose layout matches is left untouched, records and all.
        if (before != after) RebuildTable(db, table, createSql, before, after);
    }
}

// Whether the user's store holds a table of the delivered one: a store of
// an older layout always does; a file that holds none (an empty one, some
// other program's database under the store's name) is no store to upgrade.
bool SharesATable(SQLite::Database& db) {
    // Counts the table names present in both schemas. Zero means the file shares nothing with the
    // delivered store.
    return db.execAndGet("SELECT count(*) FROM main.sqlite_master AS m JOIN delivered.sqlite_master AS d "
                         "ON m.name = d.name WHERE m.type = 'table' AND d.type = 'table'")
               .getInt() > 0;
}

}  // namespace

StoreUpgrade UpgradeStore(const std::string& userPath, const std::string& deliveredPath) {
    StoreUpgrade result;
    const std::string name = std::filesystem::path(userPath).filename().string();
    const std::string folder = std::filesystem::path(userPath).parent_path().string();
    // Looked at first: SQLite would wait for ever on a named pipe.
    if (const std::string problem = StoreFileProblem(userPath); !problem.empty()) {
        // The function returns without opening anything, so both versions stay 0.
        result.status = StoreUpgrade::Status::Failed;
        result.error = "Cannot use " + userPath + ": " + problem + ".";
        return result;
    }
    try {
        {
            // Opened in its own block, so the read-only handle on the delivered file is closed
            // before the user's store is opened and attaches that file.
            SQLite::Database delivered(deliveredPath, SQLite::OPEN_READONLY);
            result.deliveredVersion = UserVersion(delivered, "main");
        }
        SQLite::Database db(userPath, SQLite::OPEN_READWRITE);
        db.setBusyTimeout(kBusyWaitMs);
        result.userVersion = UserVersion(db, "main");
        // When the versions are equal, status stays Current and nothing is attached or written.
        if (result.userVersion == result.deliveredVersion) return result;
        if (result.userVersion > result.deliveredVersion) {
            result.status = StoreUpgrade::Status::Newer;
            return result;
        }

        // SQLite refuses ATTACH inside a transaction, so the attachment comes before BEGIN.
        SQLite::Statement attach(db, "ATTACH DATABASE ? AS delivered");
        attach.bind(1, deliveredPath);
        attach.exec();
        // Taken for writing at once: a second copy of the program waits
        // here and then finds the work done.
        db.exec("BEGIN IMMEDIATE");
        try {
            // Read again under the write lock, because another copy of the program may have
            // upgraded the store between the first read and BEGIN IMMEDIATE.
            result.userVersion = UserVersion(db, "main");
            if (result.userVersion >= result.deliveredVersion) {
                // On these early returns the attachment is not detached; it ends when db closes as
                // the function returns.
                db.exec("ROLLBACK");
                result.status = result.userVersion == result.deliveredVersion ? StoreUpgrade::Status::Current
                                                                              : StoreUpgrade::Status::Newer;
                return result;
            }
            if (!SharesATable(db)) {
                db.exec("ROLLBACK");
                result.status = StoreUpgrade::Status::Failed;
                result.error = name + " in " + folder + " holds none of the tables of this program's " + name +
                               ": it is no store of this program.";
                return result;
            }
            BringTablesUp(db);
            // The version is stamped inside the same transaction, so a store is never marked as
            // upgraded without its tables.
            db.exec("PRAGMA main.user_version = " + std::to_string(result.deliveredVersion));
            db.exec("COMMIT");
        } catch (...) {
            // SQLite may have ended the transaction itself; the store is as it was either way.
            try {
                db.exec("ROLLBACK");
            } catch (const std::exception&) {
            }
            throw;
        }
        // Detached only after COMMIT, because the transaction still touches the attached schema.
        db.exec("DETACH DATABASE delivered");
        result.status = StoreUpgrade::Status::Upgraded;
    } catch (const std::exception& e) {
        result.status = StoreUpgrade::Status::Failed;
        // A store that stayed busy or locked gets the retry sentence. Every other failure names
        // the file and its folder, with SQLite's reason.
        result.error = StoreInUse(e) ? userPath + " is in use by another program; try again."
                                     : name + " in " + folder + " could not be brought up to this program's layout (" +
                                           e.what() + ").";
    }
    return result;
}

}  // namespace gu
