#pragma once
// DataUtil: a thin layer over one SQLite connection. It opens and closes the database and builds simple
// statements from strings, run through SQLite's one-shot execute call. The game's only user is the sound
// settings ("UserData" table).
//
// SAFETY: every statement is built by plain concatenation, exactly in the forms below, and the pieces are
// inserted unchanged. Only program-built values may be passed (table and column names written in the
// code, numbers formatted by the program, literals such as 'player' quoted by the caller); nothing typed
// by a player or read from a file may ever reach these functions. That includes the `name` of
// tableIsExist, which is pasted between quotes into the sqlite_master query.
//
// Failures are logged and otherwise ignored: no operation reports failure to its caller. Main thread
// only; the state below is not protected.

#include <string>

struct sqlite3;

class DataUtil {
public:
    /// SQLite's execute call-back shape: user pointer, column count, column values, column names.
    /// Return 0 to go on to the next row.
    using RowCallback = int (*)(void* user, int columnCount, char** values, char** names);

    /// Opens (or creates) the database at path. A connection already open is closed first. On failure
    /// logs "open bd error the error number:%d, error message:%s" and leaves no connection.
    static void initDB(std::string path);
    static void closeDB();

    /// "select count(type) from sqlite_master where type='table' and name ='<name>'"; false without a
    /// query when no database is open.
    static bool tableIsExist(std::string name);
    /// Runs sql; a non-zero code is logged as "executeSQLOrder failed error number:%d, error message:%s".
    static void executeSQLOrder(std::string sql);
    /// "create table <name>(<columns>)", unless the table exists.
    static void createTable(std::string name, std::string columns);
    /// "drop table <name>", if the table exists.
    static void deleteTable(std::string name);
    /// "insert into <table> values(<values>)"
    static void insertData(std::string table, std::string values);
    /// "insert into <table>(<columns>) values(<values>)"
    static void insertData(std::string table, std::string columns, std::string values);
    /// "delete from <table> where <column> = <value>"
    static void deleteData(std::string table, std::string column, std::string value);
    /// "update <table> set <column>=<value> where <whereColumn> = <whereValue>"
    static void updateData(std::string table, std::string column, std::string value, std::string whereColumn,
                           std::string whereValue);
    /// "select count(*) from <table>": the count, 0 when no row arrives.
    static int getDataCount(std::string table);
    /// "select * from <table>"; callback receives every row with a null user pointer.
    static void getDataInfo(std::string table, RowCallback callback);
    /// "select * from <table> where <column>=<value>"; callback receives every row, null user pointer.
    static void getDataInfo(std::string table, std::string column, std::string value, RowCallback callback);

    /// The open connection; null until initDB succeeds.
    static sqlite3* pDB;
    /// Error text of the last failed execute, owned by SQLite (freed before the next execute).
    static char* errMsg;
    /// SQLite result code of the last open or execute that records it.
    static int result;
    /// The last query built by tableIsExist.
    static std::string sqlstr;
};
