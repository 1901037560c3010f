/*
 * Looks at a store path with lstat and stat before SQLite opens it. It also maps the program's
 * four delivered store file names, and the table that marks each of them, to a layout version, and
 * turns SQLite exceptions into one-sentence messages. StoreFileProblem and SomethingAt only
 * consult the file system. MadeByNewerProgram needs an open database: it compares the store's
 * user_version with what DeliveredLayout gives, and falls back to StoreMarkedBy when the file name
 * is none of the four. StoreFailure relies on StoreInUse to tell a lock that outlasted the busy
 * wait apart from any other failure.
 */
#include "store/storefile.h"

#include "core/common/text.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace gu {

namespace {

struct DeliveredStore {
    const char* fileName;
    const char* ownTable;  // a table no other store of the program has
    int layout;            // GU_LAYOUT_*: the user_version of its delivered SQL
};

const std::vector<DeliveredStore>& DeliveredStores() {
    static const std::vector<DeliveredStore> stores = {
        {"Settings.mdb", "Setup", GU_LAYOUT_SETTINGS},
        {"Crysprin.mdb", "IRP5Ann", GU_LAYOUT_CRYSPRIN},
        {"bcdv.mdb", "Demo", GU_LAYOUT_BCDV},
        {"Payroll.mdb", "Employee", GU_LAYOUT_PAYROLL},
    };
    return stores;
}

// Receives the mode of what a link leads to, because stat has already followed the link. So no
// link reaches here, and the last case covers any other kind of entry that is not a regular file.
std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no plain file";
}

// readlink does not terminate the text it writes, so the returned length n bounds the string. A
// failure or an empty result gives the words "a file" instead.
std::string LinkTarget(const std::string& path) {
    std::vector<char> target(4096);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
    return n > 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : std::string("a file");
}

}  // namespace

bool SomethingAt(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link that leads nowhere still counts as something. Any
    // failure other than ENOENT, such as a denied permission, also counts as something there, so
    // only a free name gives false.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string StoreFileProblem(const std::string& path) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        if (errno == ENOENT) return "the file is missing";
        return std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    }
    // st starts as the entry itself. For a link, stat replaces it with the target, and a failing
    // stat means the link leads to nothing reachable.
    struct stat st = own;
    if (S_ISLNK(own.st_mode) && ::stat(path.c_str(), &st) != 0)
        return "it is a link to " + LinkTarget(path) + ", which cannot be reached (" + std::strerror(errno) + ")";
    if (!S_ISREG(st.st_mode)) {
        const std::string kind = Kind(st.st_mode);
        return S_ISLNK(own.st_mode) ? "it is a link to " + LinkTarget(path) + ", which is " + kind + ", not a store"
                                    : "it is " + kind + ", not a store";
    }
    // SQLite would open a zero-byte file as an empty database, so such a file is refused here
    // instead.
    if (st.st_size == 0) return "the file is empty: it holds no store";
    return {};
}

int DeliveredLayout(const std::string& fileName) {
    for (const DeliveredStore& store : DeliveredStores())
        if (SameLetters(store.fileName, fileName)) return store.layout;
    return -1;
}

std::string StoreMarkedBy(const std::string& table) {
    for (const DeliveredStore& store : DeliveredStores())
        if (SameLetters(store.ownTable, table)) return store.fileName;
    return {};
}

bool MadeByNewerProgram(SQLite::Database& db, const std::string& path) {
    // Consider a copy named backup.mdb. Its name gives -1, so every table name in it is tried
    // until one, say Setup, maps through StoreMarkedBy to Settings.mdb and that store's layout.
    int delivered = DeliveredLayout(std::filesystem::path(path).filename().string());
    if (delivered < 0) {
        SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (delivered < 0 && tables.executeStep())
            delivered = DeliveredLayout(StoreMarkedBy(tables.getColumn(0).getString()));
    }
    // A store whose name and tables match none of the delivered stores is never reported as newer.
    return delivered >= 0 && db.execAndGet("PRAGMA user_version").getInt() > delivered;
}


bool StoreInUse(const std::exception& e) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    // The error code may be an extended one, and its low eight bits are the primary code, so
    // extended busy and locked codes count too. An exception that does not come from SQLiteCpp
    // counts as not in use.
    const int code = sqlite ? sqlite->getErrorCode() & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string StoreFailure(const std::string& failed, const std::string& path, const std::exception& e) {
    // A lock that outlasted the wait takes precedence: the caller's `failed` text is dropped in
    // favour of the retry sentence.
    if (StoreInUse(e)) return path + " is in use by another program; try again.";
    return failed + ": " + e.what() + ".";
}

std::string NewerStoreRefusal(const std::string& path) {
    return path + " was made by a newer version of Grossup 2013; this program reads it but never writes to it.";
}

}  // namespace gu
