#include "common/DataUtil.h"

#include <cstdlib>

#include <sqlite3.h>

#include <engine/platform/Log.h>

sqlite3* DataUtil::pDB = nullptr;
char* DataUtil::errMsg = nullptr;
int DataUtil::result = SQLITE_OK;
std::string DataUtil::sqlstr;

namespace {

constexpr const char* TAG = "SQL";

/// Sets *user to true when the first column of the row does not start with the digit 0.
int isExisted(void* user, int columnCount, char** values, char**) {
    if (columnCount > 0 && values[0] && values[0][0] != '0') *static_cast<bool*>(user) = true;
    return 0;
}

/// Sets *user to the number in the first column of the row.
int loadRecordCount(void* user, int columnCount, char** values, char**) {
    if (columnCount > 0 && values[0]) *static_cast<int*>(user) = std::atoi(values[0]);
    return 0;
}

/// The count and select forms neither record nor log; without a connection they do nothing.
void runQuiet(const std::string& sql, DataUtil::RowCallback callback, void* user) {
    if (!DataUtil::pDB) return;
    sqlite3_exec(DataUtil::pDB, sql.c_str(), callback, user, nullptr);
}

}  // namespace

void DataUtil::initDB(std::string path) {
    closeDB();
    sqlite3* handle = nullptr;
    result = sqlite3_open(path.c_str(), &handle);
    if (result != SQLITE_OK) {
        // The open itself gives no errMsg; the handle (when there is one) carries the text.
        engine::log::error(TAG, "open bd error the error number:%d, error message:%s", result,
                           handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        sqlite3_close(handle);
        return;
    }
    pDB = handle;
}

void DataUtil::closeDB() {
    if (pDB) sqlite3_close(pDB);
    pDB = nullptr;
    sqlite3_free(errMsg);
    errMsg = nullptr;
}

bool DataUtil::tableIsExist(std::string name) {
    if (!pDB) return false;
    bool exists = false;
    sqlstr = "select count(type) from sqlite_master where type='table' and name ='" + name + "'";
    result = sqlite3_exec(pDB, sqlstr.c_str(), isExisted, &exists, nullptr);
    return exists;
}

void DataUtil::executeSQLOrder(std::string sql) {
    sqlite3_free(errMsg);
    errMsg = nullptr;
    if (!pDB) {
        // SQLite itself may crash on a null connection; answer as it does when its checks are built in.
        result = SQLITE_MISUSE;
        engine::log::error(TAG, "executeSQLOrder failed error number:%d, error message:%s", result,
                           "no database is open");
        return;
    }
    result = sqlite3_exec(pDB, sql.c_str(), nullptr, nullptr, &errMsg);
    if (result != SQLITE_OK) {
        engine::log::error(TAG, "executeSQLOrder failed error number:%d, error message:%s", result,
                           errMsg ? errMsg : sqlite3_errstr(result));
    }
}

void DataUtil::createTable(std::string name, std::string columns) {
    if (tableIsExist(name)) return;
    executeSQLOrder("create table " + name + "(" + columns + ")");
}

void DataUtil::deleteTable(std::string name) {
    if (!tableIsExist(name)) return;
    executeSQLOrder("drop table " + name);
}

void DataUtil::insertData(std::string table, std::string values) {
    executeSQLOrder("insert into " + table + " values(" + values + ")");
}

void DataUtil::insertData(std::string table, std::string columns, std::string values) {
    executeSQLOrder("insert into " + table + "(" + columns + ") values(" + values + ")");
}

void DataUtil::deleteData(std::string table, std::string column, std::string value) {
    executeSQLOrder("delete from " + table + " where " + column + " = " + value);
}

void DataUtil::updateData(std::string table, std::string column, std::string value, std::string whereColumn,
                          std::string whereValue) {
    executeSQLOrder("update " + table + " set " + column + "=" + value + " where " + whereColumn + " = " + whereValue);
}

int DataUtil::getDataCount(std::string table) {
    int count = 0;
    runQuiet("select count(*) from " + table, loadRecordCount, &count);
    return count;
}

void DataUtil::getDataInfo(std::string table, RowCallback callback) {
    runQuiet("select * from " + table, callback, nullptr);
}

void DataUtil::getDataInfo(std::string table, std::string column, std::string value, RowCallback callback) {
    runQuiet("select * from " + table + " where " + column + "=" + value, callback, nullptr);
}
