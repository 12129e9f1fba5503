// A SQLite file system over the default one, for tests: it counts every write-side I/O
// point (write, sync, truncate, delete), can "kill" the game at one of them (that point
// and every later one changes nothing, as if the process were gone), can make syncs fail
// with EIO, and keeps each file as it stood at its last sync: what a power cut leaves.
#pragma once
#include <map>
#include <string>

namespace faultvfs {

// Becomes SQLite's default file system for as long as it lives; one at a time.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Counting starts again at 0; the I/O point numbered `point` (from 1) and all after it
    // do nothing. 0 kills nothing.
    void KillAt(long point);
    bool killed() const;
    // I/O points seen since the last KillAt.
    long points() const;
    // While on, every sync fails as a disk does with EIO, and nothing of it is durable.
    void FailSyncs(bool on);

    // Every file as it stood at its last sync, by path; a file never synced is missing.
    std::map<std::string, std::string> Durable() const;
    // Forgets what was durable: a new machine's state.
    void ForgetDurable();
};

// Writes `files` (full paths under `from`) into `to` under the same names.
void WriteFiles(const std::map<std::string, std::string>& files, const std::string& from, const std::string& to);
// Copies the save and its companion files as they are now from `fromSave` to `toSave`.
void CopySave(const std::string& fromSave, const std::string& toSave);

}  // namespace faultvfs
