#pragma once
// Bringing a user's store up to the layout of the store a newer program
// delivers, keeping what the user has put in it.
//
// Each store carries its layout's version (PRAGMA user_version). When the
// user's copy is older than the delivered one, every table of the delivered
// store is brought over: a table the user's store lacks is added with its
// delivered records; a table whose columns changed is rebuilt in the
// delivered layout, its records keeping the value of every column the two
// layouts share and taking the delivered record's value (or the column's
// default) for a column that is new. Tables only the user's store has are
// left as they are. All of it happens in one transaction: the store ends up
// upgraded or exactly as it was.

#include <string>

namespace gu {

struct StoreUpgrade {
    enum class Status {
        Current,   // already in the delivered layout
        Upgraded,  // brought up to it now
        Newer,     // made by a newer program: left alone
        Failed,    // could not be read or upgraded: left as it was
    };
    Status status = Status::Current;
    int userVersion = 0;
    int deliveredVersion = 0;
    std::string error;  // one sentence when Failed
};

StoreUpgrade UpgradeStore(const std::string& userPath, const std::string& deliveredPath);

}  // namespace gu
