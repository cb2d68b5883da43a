#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace vantorra::store {

// Keeps the settings store in a SQLite file. Without one, the store lives in memory only.
class StoreFile {
public:
    // Takes the folder's lock and reads the store. A damaged file is set aside and `tellPlayer` is told, as it is about
    // a disk that refuses a commit. Raises Error when the folder cannot be used or another game has it.
    StoreFile(const std::string& folder, std::function<void(const std::string&)> tellPlayer);
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    // Writes all changes since the last commit, or none of them. After a failure it rests a while and tries again.
    void Commit();

private:
    int Open();
    int ReadAll();
    void SetAside();
    int WriteChanges();
    void Close();

    std::string _path;
    std::function<void(const std::string&)> _tellPlayer;
    int _lock = -1;
    sqlite3* _database = nullptr;
    bool _isFailing = false;
    int _commitsToSkip = 0;
};

}  // namespace vantorra::store
