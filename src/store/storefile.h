#pragma once
// What a store file is before anything opens it, the layout this program
// knows for each of its stores, and how a store's failures are told.
//
// A store is a plain file. A folder, a named pipe, a device or a link that
// leads nowhere where a store should be is the user's business: it is told,
// never taken for a missing store, never opened (opening a named pipe would
// wait for ever) and never replaced.
//
// Each store carries its layout's version (PRAGMA user_version). The
// program knows the version of every store it delivers; a store with a
// higher one was made by a newer program, and this one only reads it.

#include <exception>
#include <string>

namespace SQLite {
class Database;
}

namespace gu {

// Empty when `path` names a plain file (through any links) that holds
// something; otherwise why it is no store, as a clause to follow "Cannot
// open PATH: " ("the file is missing", "it is a folder, not a store", ...).
std::string StoreFileProblem(const std::string& path);

// Whether anything at all stands at `path`, a link that leads nowhere
// included. False only when the name is free.
bool SomethingAt(const std::string& path);

// The layout version this program delivers for a store of that file name
// (Settings.mdb, Crysprin.mdb, bcdv.mdb, Payroll.mdb; letters in any
// case), or -1 for a name that is none of them.
int DeliveredLayout(const std::string& fileName);

// For a store under another name: the file name of the program's store
// that holds a table of this name as its own (Setup: Settings.mdb, Demo:
// bcdv.mdb, Employee: Payroll.mdb, IRP5Ann: Crysprin.mdb), or empty.
std::string StoreMarkedBy(const std::string& table);

// Whether the open store at `path` was made by a newer program: its
// user_version above the layout delivered for its name, or for a copy under
// another name for the table that marks it.
bool MadeByNewerProgram(SQLite::Database& db, const std::string& path);

// One sentence for an operation on a store that failed: `failed` ("Cannot
// read table T in PATH") with SQLite's reason, or, when the store stayed
// locked by another program beyond the wait, "PATH is in use by another
// program; try again."
std::string StoreFailure(const std::string& failed, const std::string& path, const std::exception& e);
// Whether SQLite gave up on a store another program kept locked.
bool StoreInUse(const std::exception& e);

// The sentence for every write refused to a store a newer program made.
std::string NewerStoreRefusal(const std::string& path);

}  // namespace gu
