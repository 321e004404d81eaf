/*
 * Opens, checks and runs the SQLite connection behind the key-value store, and tells a damaged
 * file from one that merely cannot be used now. OpenFile runs the integrity and schema checks
 * before Configure makes the first change to the file, then prepares the statements that later
 * calls share. OpenMemoryCopy and CopyToMemory both go through CopyIntoMemory, which moves the
 * whole database into a memory connection with SQLite's backup API. Reads and writes bind to the
 * shared statements under a StatementUse guard, and Record keeps SQLite's message and code when a
 * step fails. The open functions report failure through their results instead, since no connection
 * is handed out then.
 */
#include "platform/store/StoreConnection.h"

#include <sqlite3.h>

#include <string_view>

#include "platform/core/Debug.h"

namespace {

using Failure = StoreConnection::Failure;

// The value column has no declared type, so SQLite stores what is bound without converting it: the
// text "12" stays text and the number 12 stays an integer. Read relies on this to tell the kinds
// apart.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value NOT NULL)";
// How long SQLite keeps retrying a locked file before it gives up with SQLITE_BUSY, which Classify
// turns into Unavailable.
constexpr int kBusyTimeoutMs = 1000;

// Resets a statement and drops its bindings when a call ends, so that bound text never
// outlives the call that bound it.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  // A copy would reset the statement when it went out of scope, while the first guard's call was
  // still using it.
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  // Borrowed: the StoreConnection finalizes it, so a guard must not outlive its connection.
  sqlite3_stmt* _statement;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the caller's view
  // must stay alive until the bindings are cleared or the statement is finalized. Parameter
  // indexes start at 1.
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// Only corrupt pages and a file that is not a database say that the file itself is bad. Every
// other failure (disk full, an I/O error, read-only, cannot open, busy) says nothing of its health.
Failure Classify(int resultCode) {
  // The low byte of an extended code is its primary code, so the detailed variants are matched
  // too: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
  switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Failure::Damaged;
    default: return Failure::Unavailable;
  }
}

// Copies the column out, because SQLite's pointer dies with the next step, reset or finalize. The
// text must be fetched before its length: sqlite3_column_text may convert the value, and
// sqlite3_column_bytes then counts the converted form. Taking the length from SQLite also keeps
// text with embedded zero bytes whole. NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a statement that yields at most one row and returns that row's first column as text.
struct SingleValue {
  int resultCode = SQLITE_OK;
  std::string text;
};
// A statement that yields no row is no failure here: the code stays SQLITE_OK and the text stays
// empty.
SingleValue QuerySingle(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  SingleValue result;
  result.resultCode = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (result.resultCode != SQLITE_OK) return result;
  const int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) {
    result.text = ColumnText(statement, 0);
  } else if (step != SQLITE_DONE) {
    result.resultCode = step;
  }
  sqlite3_finalize(statement);
  return result;
}

// SQLite's integrity report spans lines and may be long; the log wants one short line.
std::string OneLine(std::string_view report) {
  constexpr std::string_view kHeading = "*** in database main ***\n";
  constexpr std::size_t kMaxLength = 160;
  if (report.starts_with(kHeading)) report.remove_prefix(kHeading.size());
  std::string line;
  // The limit applies after the heading is gone. A remaining report of 200 characters gives its
  // first 160 plus "...", 163 in all; one of exactly 160 is kept whole with no dots.
  for (char c : report.substr(0, kMaxLength)) line += c == '\n' || c == '\r' ? ' ' : c;
  if (report.size() > kMaxLength) line += "...";
  return line;
}

// The outcome of one check of a file; Failure::None when it passed.
struct CheckResult {
  Failure failure = Failure::None;
  int resultCode = SQLITE_OK;
  std::string reason;
};

CheckResult Fail(Failure failure, int resultCode, std::string reason) {
  return {failure, resultCode, std::move(reason)};
}
// Must run before another call on db replaces its error state. The primary code decides the
// failure kind, while the extended code, when there is one, is what gets reported.
CheckResult FailWithCode(sqlite3* db, int resultCode, std::string_view doing) {
  std::string reason(doing);
  reason += ": ";
  reason += sqlite3_errmsg(db);
  const int extendedCode = sqlite3_extended_errcode(db);
  return {Classify(resultCode), extendedCode != SQLITE_OK ? extendedCode : resultCode, std::move(reason)};
}

// A healthy file answers PRAGMA integrity_check with the single row "ok". The quick check is not
// enough: it passes a file whose key index no longer matches its table, where a key then reads as
// absent or fails to read. A store holds a few dozen keys, so the full check costs next to nothing.
CheckResult CheckIntegrity(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return FailWithCode(db, rc, "integrity check");
  int rows = 0;
  std::string firstLine;
  // Stepping on to the end, though only the first row is kept, shows whether the check itself
  // completed. An error halfway leaves rc at something other than SQLITE_DONE and is classified by
  // its own code rather than taken as damage.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (rows++ == 0) firstLine = ColumnText(statement, 0);
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FailWithCode(db, rc, "integrity check");
  if (rows != 1 || firstLine != "ok")
    return Fail(Failure::Damaged, SQLITE_CORRUPT, "integrity check failed: " + OneLine(firstLine));
  return {};
}

// A fresh file has no tables at all; a store file has the store table with its two columns.
CheckResult CheckSchema(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_'", -1,
                              &statement, nullptr);
  if (rc != SQLITE_OK) return FailWithCode(db, rc, "reading the schema");
  bool hasStoreTable = false;
  bool hasOtherObjects = false;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // The type is compared as well as the name, so a view called store does not count as the
    // table.
    if (ColumnText(statement, 0) == "table" && ColumnText(statement, 1) == "store") {
      hasStoreTable = true;
    } else {
      hasOtherObjects = true;
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FailWithCode(db, rc, "reading the schema");
  if (!hasStoreTable) {
    // Other objects matter only when there is no store table: the file then belongs to something
    // else, and creating the table in it would mix the two. Tables beside a store table are
    // accepted.
    if (hasOtherObjects) return Fail(Failure::Damaged, SQLITE_NOTADB, "wrong schema: the database has no store table");
    return {};
  }

  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(store)", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return FailWithCode(db, rc, "reading the store table");
  int columns = 0;
  bool keyColumnOk = false;
  bool valueColumnOk = false;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    ++columns;
    const std::string name = ColumnText(statement, 1);
    std::string type = ColumnText(statement, 2);
    // SQLite keeps a column's type as it was written in CREATE TABLE, so a column declared "text"
    // must match "TEXT". Only ASCII letters are changed.
    for (char& c : type) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const bool notNull = sqlite3_column_int(statement, 3) != 0;
    // table_info gives the column's place in the primary key counted from 1, and 0 for a column
    // outside it. With PRIMARY KEY(key, value), value would have 2 and the table would be refused,
    // since one key could then hold several rows.
    const int primaryKeyIndex = sqlite3_column_int(statement, 5);
    if (name == "key") keyColumnOk = type == "TEXT" && primaryKeyIndex == 1;
    if (name == "value") valueColumnOk = notNull && primaryKeyIndex == 0;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FailWithCode(db, rc, "reading the store table");
  if (columns != 2 || !keyColumnOk || !valueColumnOk) {
    return Fail(Failure::Damaged, SQLITE_NOTADB,
                "wrong schema: the store table does not have the columns key and value");
  }
  return {};
}

CheckResult Execute(sqlite3* db, const char* sql, std::string_view doing) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailWithCode(db, rc, doing);
  return {};
}

// Runs only on a file that has passed its checks, because switching to WAL and creating the table
// both write to it.
CheckResult Configure(sqlite3* db) {
  const SingleValue journal = QuerySingle(db, "PRAGMA journal_mode=WAL");
  if (journal.resultCode != SQLITE_OK) return FailWithCode(db, journal.resultCode, "setting the journal mode");
  // SQLite answers with the mode now in effect, and may keep the old one without reporting an
  // error. The store still works in that mode, so this warns and goes on.
  if (journal.text != "wal") {
    Debug::Logf(Debug::Level::Warning, "Progress store: write-ahead logging is not available here (journal mode ",
                journal.text, ")");
  }
  // Unlike WAL mode, this setting is not stored in the file, so each connection has to set it
  // again.
  CheckResult synchronous = Execute(db, "PRAGMA synchronous=NORMAL", "setting synchronous mode");
  if (synchronous.failure != Failure::None) return synchronous;
  return Execute(db, kCreateTable, "creating the store table");
}

}  // namespace

StoreConnection::OpenResult StoreConnection::OpenFile(const std::filesystem::path& file) {
  OpenResult result;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails. The handle holds the error
  // details, so they are read before it is closed, and closing a null handle does nothing.
  if (rc != SQLITE_OK) {
    result.failure = Classify(rc);
    result.resultCode = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    result.reason = std::string("cannot open it: ") + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return result;
  }
  // Until the file has passed its checks, closing must not fold its log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  CheckResult check = CheckIntegrity(db);
  if (check.failure == Failure::None) check = CheckSchema(db);
  // SQLite may open a write-protected file read-only although read-write was asked for, and report
  // success. Without this test the problem would first show up as a failing write.
  if (check.failure == Failure::None && sqlite3_db_readonly(db, "main") == 1) {
    check = Fail(Failure::Unavailable, SQLITE_READONLY, "the file is read-only");
  }
  if (check.failure == Failure::None) check = Configure(db);

  // From here the connection owns db, so the failure return below closes it through the
  // destructor. The raw pointer stays usable while the connection lives.
  std::unique_ptr<StoreConnection> connection(new StoreConnection(db));
  if (check.failure == Failure::None && !connection->PrepareStatements()) {
    check = FailWithCode(db, sqlite3_errcode(db), "preparing statements");
  }
  if (check.failure != Failure::None) {
    result.failure = check.failure;
    result.resultCode = check.resultCode;
    result.reason = std::move(check.reason);
    return result;
  }
  // All checks have passed, so closing may fold the log into the file again. On success the result
  // has a connection and Failure::None; on failure the connection is null and the failure is set.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.connection = std::move(connection);
  return result;
}

std::unique_ptr<StoreConnection> StoreConnection::OpenMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<StoreConnection> connection(new StoreConnection(db));
  if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK || !connection->PrepareStatements()) {
    return nullptr;
  }
  return connection;
}

std::unique_ptr<StoreConnection> StoreConnection::OpenMemoryCopy(const std::filesystem::path& file,
                                                                 std::string* reason) {
  // A read-only connection reads a file that cannot be written. On a full disk the shared-memory
  // index beside the file cannot be sized; a connection in exclusive locking mode keeps that index
  // in its own memory instead, so it is tried next. Neither writes to the file.
  for (const bool exclusive : {false, true}) {
    sqlite3* source = nullptr;
    // The second attempt asks for write access but not for SQLITE_OPEN_CREATE, so a file that does
    // not exist is not created.
    const int flags = exclusive ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    CheckResult check;
    if (sqlite3_open_v2(file.string().c_str(), &source, flags, nullptr) != SQLITE_OK) {
      check = FailWithCode(source, sqlite3_errcode(source), "opening it to read");
    } else {
      sqlite3_db_config(source, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(source, kBusyTimeoutMs);
      // Has to come before the first read: SQLite decides then whether it needs the shared-memory
      // index.
      if (exclusive) check = Execute(source, "PRAGMA locking_mode=EXCLUSIVE", "taking the file for itself");
      if (check.failure == Failure::None) check = CheckIntegrity(source);
      if (check.failure == Failure::None) check = CheckSchema(source);
    }
    // A null copy after passed checks has no reason of its own, so the next line supplies one.
    // When the second attempt succeeds, *reason still holds the first attempt's text; the returned
    // pointer alone tells the outcome.
    std::unique_ptr<StoreConnection> copy = check.failure == Failure::None ? CopyIntoMemory(source) : nullptr;
    if (!copy && check.failure == Failure::None) check = Fail(Failure::Unavailable, SQLITE_NOMEM, "copying it");
    sqlite3_close(source);
    if (copy) return copy;
    *reason = std::move(check.reason);
  }
  return nullptr;
}

std::unique_ptr<StoreConnection> StoreConnection::CopyIntoMemory(sqlite3* source) {
  std::unique_ptr<StoreConnection> copy = OpenMemory();
  if (!copy) return nullptr;
  sqlite3_backup* backup = sqlite3_backup_init(copy->_db, "main", source, "main");
  if (backup == nullptr) return nullptr;
  // A page count of -1 copies the whole database in one call. Both results are tested because
  // sqlite3_backup_finish does not report a step that stopped on a busy or locked database.
  const int step = sqlite3_backup_step(backup, -1);
  if (sqlite3_backup_finish(backup) != SQLITE_OK || step != SQLITE_DONE) return nullptr;
  // The copy replaced the schema the statements were prepared on; a fresh file has no table yet.
  sqlite3_finalize(copy->_select);
  sqlite3_finalize(copy->_upsert);
  sqlite3_finalize(copy->_delete);
  // Cleared so that a failure below does not make the destructor finalize the same statements
  // twice; finalizing null does nothing.
  copy->_select = copy->_upsert = copy->_delete = nullptr;
  if (sqlite3_exec(copy->_db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK || !copy->PrepareStatements()) {
    return nullptr;
  }
  return copy;
}

std::unique_ptr<StoreConnection> StoreConnection::CopyToMemory() { return CopyIntoMemory(_db); }

// Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// statements, and the handle would leak.
StoreConnection::~StoreConnection() {
  sqlite3_finalize(_select);
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  sqlite3_close(_db);
}

// Stops at the first statement that fails and leaves the later ones null, which the destructor
// accepts.
bool StoreConnection::PrepareStatements() {
  return sqlite3_prepare_v3(_db, "SELECT value FROM store WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_select,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(_db,
                            "INSERT INTO store(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(_db, "DELETE FROM store WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_delete,
                            nullptr) == SQLITE_OK;
}

StoreConnection::StoredValue StoreConnection::Read(std::string_view key) {
  StatementUse use(_select);
  StoredValue value;
  if (!Record(BindText(_select, 1, key))) {
    value.kind = ValueKind::Unreadable;
    return value;
  }
  const int rc = sqlite3_step(_select);
  // No row means the key is absent, which is the kind a StoredValue starts with. This is no error,
  // so nothing is recorded.
  if (rc == SQLITE_DONE) return value;
  if (!Record(rc == SQLITE_ROW)) {
    value.kind = ValueKind::Unreadable;
    return value;
  }
  // The key is the primary key, so there is no second row to step to, and the guard resets the
  // statement on return.
  switch (sqlite3_column_type(_select, 0)) {
    case SQLITE_INTEGER:
      value.kind = ValueKind::Integer;
      value.integer = sqlite3_column_int64(_select, 0);
      break;
    case SQLITE_TEXT:
      value.kind = ValueKind::Text;
      value.text = ColumnText(_select, 0);
      break;
    case SQLITE_FLOAT:
      value.kind = ValueKind::Real;
      value.real = sqlite3_column_double(_select, 0);
      break;
    default: value.kind = ValueKind::Other; break;
  }
  return value;
}

bool StoreConnection::WriteInteger(std::string_view key, int64_t value) {
  StatementUse use(_upsert);
  // Record runs before the guard's destructor, so it reads the error while it is still that of the
  // failed step.
  return Record(BindText(_upsert, 1, key) && sqlite3_bind_int64(_upsert, 2, value) == SQLITE_OK &&
                sqlite3_step(_upsert) == SQLITE_DONE);
}

bool StoreConnection::WriteText(std::string_view key, std::string_view value) {
  StatementUse use(_upsert);
  return Record(BindText(_upsert, 1, key) && BindText(_upsert, 2, value) && sqlite3_step(_upsert) == SQLITE_DONE);
}

// A failed lookup gives false just as an absent key does, and leaves LastError() unchanged. Read
// tells the two apart.
bool StoreConnection::Contains(std::string_view key) {
  StatementUse use(_select);
  return BindText(_select, 1, key) && sqlite3_step(_select) == SQLITE_ROW;
}

// Removing an absent key succeeds: the DELETE completes without touching a row.
bool StoreConnection::Remove(std::string_view key) {
  StatementUse use(_delete);
  return Record(BindText(_delete, 1, key) && sqlite3_step(_delete) == SQLITE_DONE);
}

bool StoreConnection::WriteIntegers(const std::vector<std::pair<std::string_view, int64_t>>& values) {
  // IMMEDIATE takes the write lock at the start, so a database held by another writer is met here,
  // before any value is written.
  if (!Record(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)) return false;
  bool written = true;
  // After the first failure the remaining values are skipped. If the second of three fails, the
  // third is not tried and the rollback undoes the first. The rollback is not recorded, so
  // LastError() still describes the write or commit that failed. A key listed twice ends with its
  // later value, and an empty list succeeds.
  for (const auto& [key, value] : values) written = written && WriteInteger(key, value);
  if (written && Record(sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)) return true;
  // A failed commit may have ended the transaction already.
  if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// The value is copied inside SQLite, so its type and bytes stay as they are, which a Read and a
// write could not do for a blob or a real. A value already under the target key is replaced. An
// absent source key copies nothing and still returns true.
bool StoreConnection::CopyValue(std::string_view from, std::string_view to) {
  sqlite3_stmt* statement = nullptr;
  if (!Record(sqlite3_prepare_v2(_db,
                                 "INSERT INTO store(key, value) SELECT ?2, value FROM store WHERE key = ?1 "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &statement, nullptr) == SQLITE_OK)) {
    return false;
  }
  const bool copied =
      Record(BindText(statement, 1, from) && BindText(statement, 2, to) && sqlite3_step(statement) == SQLITE_DONE);
  sqlite3_finalize(statement);
  return copied;
}

bool StoreConnection::Checkpoint() {
  // TRUNCATE waits, within the busy timeout, for other connections to finish with the log, then
  // cuts it to zero bytes. If they hold on longer, the call fails and returns false.
  return Record(sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK);
}

std::string StoreConnection::JournalMode() { return QuerySingle(_db, "PRAGMA journal_mode").text; }

int StoreConnection::SynchronousLevel() {
  const SingleValue level = QuerySingle(_db, "PRAGMA synchronous");
  if (level.resultCode != SQLITE_OK || level.text.empty()) return -1;
  // The level comes back as a single digit, so "1" gives '1' - '0' = 1.
  return level.text[0] - '0';
}

std::string StoreConnection::LastError() const { return _lastError; }

int StoreConnection::LastErrorCode() const { return _lastErrorCode; }

// A success does not clear the earlier message and code, so they describe the latest recorded
// failure and mean something only after a call has reported one.
bool StoreConnection::Record(bool succeeded) {
  if (!succeeded) {
    _lastError = sqlite3_errmsg(_db);
    _lastErrorCode = sqlite3_extended_errcode(_db);
  }
  return succeeded;
}
