#pragma once

#include <memory>

#include <sqlite3.h>

namespace settings {

// Owning handles, so that every early return closes what it opened. Statements must go before
// the connection they were prepared on.
struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

}  // namespace settings
