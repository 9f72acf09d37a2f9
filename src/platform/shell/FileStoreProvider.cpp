#include "platform/shell/FileStoreProvider.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

namespace emberkin::platform {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A save record is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// Leaves room in a 255-byte file name for ".json.corrupt.NNN" and the temporary suffix.
constexpr std::size_t kMaxNameLength = 200;
// Links followed from the record to the file it stands for, as the system does.
constexpr int kMaxLinks = 40;

std::string quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}
std::string because(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

// Builds the record straight from parser events, so a hostile file is refused
// at the first wrong token instead of after building a whole JSON tree.
class RecordReader : public nlohmann::json_sax<Json> {
  public:
    std::map<std::string, ek::StoreValue> values;
    bool finished = false;

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t n) override { return addValue(ek::StoreValue::of(n)); }
    bool number_unsigned(number_unsigned_t n) override {
        if (n > static_cast<number_unsigned_t>(INT64_MAX)) return false;
        return addValue(ek::StoreValue::of(static_cast<std::int64_t>(n)));
    }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        if (inRecord_ || finished) return false;
        inRecord_ = true;
        return true;
    }
    bool key(string_t& k) override {
        if (!open_.empty() || values.count(k) != 0) return false;
        key_ = k;
        return true;
    }
    bool end_object() override {
        finished = true;
        return true;
    }
    bool start_array(std::size_t) override {
        if (!inRecord_ || open_.size() >= static_cast<std::size_t>(kMaxStoreNesting)) return false;
        open_.push_back(ek::StoreValue::list({}));
        return true;
    }
    bool end_array() override {
        ek::StoreValue done = std::move(open_.back());
        open_.pop_back();
        return addValue(std::move(done));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool addValue(ek::StoreValue v) {
        if (!inRecord_ || finished) return false;
        if (open_.empty()) {
            values.emplace(key_, std::move(v));
        } else {
            open_.back().items.push_back(std::move(v));
        }
        return true;
    }

    bool inRecord_ = false;
    std::string key_;
    std::vector<ek::StoreValue> open_;
};

bool writeValue(const ek::StoreValue& v, int depth, std::string& out) {
    if (!v.isList) {
        out += std::to_string(v.number);
        return true;
    }
    if (depth >= kMaxStoreNesting) return false;
    out += '[';
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (i != 0) out += ", ";
        if (!writeValue(v.items[i], depth + 1, out)) return false;
    }
    out += ']';
    return true;
}

// A record's bytes, or why there are none: `damaged` for what is not a
// record of ours (not a regular file, far too large), otherwise the error
// that reading it gave (the file may be fine and we may not read it).
struct FileText {
    std::optional<std::string> text;
    bool damaged = false;
    int error = 0;
};

FileText readWholeFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return {std::nullopt, false, ENOENT};
    if (ec) return {std::nullopt, false, ec.value()};
    if (!fs::is_regular_file(status)) return {std::nullopt, true, 0};
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {std::nullopt, false, errno};
    std::string text;
    char buffer[4096];
    FileText out;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.append(buffer, n);
        if (text.size() > kMaxRecordBytes) {
            out.damaged = true;
            break;
        }
        if (n < sizeof buffer) {
            if (std::ferror(f) != 0) out.error = errno ? errno : EIO;
            break;
        }
    }
    if (std::fclose(f) != 0 && out.error == 0 && !out.damaged) out.error = errno ? errno : EIO;
    if (out.error == 0 && !out.damaged) out.text = std::move(text);
    return out;
}

// The file a record stands for: the record itself, or where its links lead.
fs::path followLinks(fs::path p) {
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        fs::path to = fs::read_symlink(p, ec);
        if (ec) return p;
        p = (to.is_absolute() ? to : p.parent_path() / to).lexically_normal();
    }
    return p;  // a loop of links: reading it says so
}

// Kept copies of a record are <file><suffix> (number 0), then
// <file><suffix>.N; each new one takes the next number after the highest, so
// the numbers tell their age. Returns them oldest first.
std::vector<std::pair<long long, fs::path>> keptCopies(const fs::path& file,
                                                       const std::string& suffix) {
    std::vector<std::pair<long long, fs::path>> found;
    const std::string base = file.filename().string() + suffix;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == base) {
            found.emplace_back(0, it->path());
            continue;
        }
        if (!name.starts_with(base + ".") || name.size() > base.size() + 19) continue;
        const std::string digits = name.substr(base.size() + 1);
        if (digits.empty() || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        found.emplace_back(std::stoll(digits), it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

fs::path nextCopy(const fs::path& file, const std::string& suffix) {
    const auto kept = keptCopies(file, suffix);
    fs::path copy = file;
    copy += kept.empty() ? suffix : suffix + "." + std::to_string(kept.back().first + 1);
    return copy;
}

// Only the newest copies stay, so that damaged records arriving again and
// again can neither fill the disk nor use up the names. A folder found in
// place of a record is never removed: it may hold anything.
void removeOldCopies(const fs::path& file, const std::string& suffix) {
    auto kept = keptCopies(file, suffix);
    std::size_t excess = kept.size() > std::size_t(kKeptCopies) ? kept.size() - kKeptCopies : 0;
    for (std::size_t i = 0; i < kept.size() && excess > 0; ++i) {
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(kept[i].second, ec))) continue;
        if (fs::remove(kept[i].second, ec)) --excess;
    }
}

// 0 or the error.
int syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder at all; that is not a failed write.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Moves a damaged record to its next .corrupt copy; 0 or the error.
int moveAside(const fs::path& file) {
    const fs::path kept = nextCopy(file, ".corrupt");
    // link() refuses an existing target: a copy is never replaced.
    if (::link(file.c_str(), kept.c_str()) == 0) {
        if (::unlink(file.c_str()) != 0) {
            const int error = errno;
            ::unlink(kept.c_str());
            return error;
        }
    } else {
        if (errno == EEXIST) return EEXIST;
        // No hard links here (or the entry is a folder): fall back to rename.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) return EEXIST;
        fs::rename(file, kept, ec);
        if (ec) return ec.value();
    }
    removeOldCopies(file, ".corrupt");
    return 0;
}

// Keeps a copy of a record that is about to be replaced as its next
// .rejected copy. A hard link is enough: the replacement gets a new file.
int keepCopy(const fs::path& file) {
    const fs::path kept = nextCopy(file, ".rejected");
    if (::link(file.c_str(), kept.c_str()) != 0) {
        if (errno == EEXIST) return EEXIST;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) return EEXIST;
        fs::copy_file(file, kept, fs::copy_options::none, ec);
        if (ec) return ec.value();
    }
    removeOldCopies(file, ".rejected");
    return 0;
}

// The exclusive lock on a store folder. A flock belongs to one open file
// description, so the stores of one folder within a process share a lock
// instead of waiting for each other.
class FolderLock {
  public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // nullptr when another process held the folder for all of `waitMs`,
    // with the cause in `error`.
    static std::shared_ptr<FolderLock> take(const fs::path& folder, int waitMs,
                                            const std::function<void()>& busy, std::string& error) {
        static std::mutex mutex;
        static std::map<std::string, std::weak_ptr<FolderLock>> held;
        std::error_code ec;
        fs::path key = fs::canonical(folder, ec);
        if (ec) key = folder;
        std::lock_guard<std::mutex> guard(mutex);
        if (auto lock = held[key.string()].lock()) return lock;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error = "cannot open the folder " + quoted(folder) + ": " + because(errno);
            return nullptr;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        bool reported = false;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A file system without locks: there is nothing better to do than go on.
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            if (!reported && busy) busy();
            reported = true;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                error = "the folder " + quoted(folder) +
                        " stayed locked by another copy of the game for " + std::to_string(waitMs) +
                        " ms";
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        auto lock = std::make_shared<FolderLock>(fd);
        held[key.string()] = lock;
        return lock;
    }

  private:
    int fd_;
};

// A flush that was killed leaves its temporary file behind. A flush under
// way holds a lock on its own, so only abandoned ones are removed.
void removeAbandonedTemporaries(const fs::path& folder, const fs::path& target) {
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        std::error_code statError;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), statError))) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

}  // namespace

std::optional<std::map<std::string, ek::StoreValue>> decodeStoreRecord(std::string_view text) {
    // The parser takes a NUL byte for the end of the text; a record never holds one.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    RecordReader reader;
    try {
        if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!reader.finished) return std::nullopt;
    return std::move(reader.values);
}

std::optional<std::string> encodeStoreRecord(const std::map<std::string, ek::StoreValue>& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        try {
            out += Json(key).dump();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        out += ": ";
        if (!writeValue(value, 0, out)) return std::nullopt;
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

class FileStore : public ek::KeyValueStore {
  public:
    FileStore(FileStoreProvider& owner, fs::path file, std::map<std::string, ek::StoreValue> values,
              bool fromFile, std::shared_ptr<FolderLock> lock)
        : owner_(owner),
          file_(std::move(file)),
          values_(std::move(values)),
          fromFile_(fromFile),
          lock_(std::move(lock)) {}

    std::optional<ek::StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, ek::StoreValue value) override {
        values_[key] = std::move(value);
    }
    bool flush() override {
        std::optional<std::string> bytes = encodeStoreRecord(values_);
        if (!bytes) return owner_.fail("the record holds values that could not be read back");
        if (!owner_.writeAtomically(file_, *bytes)) return false;
        if (owner_.afterChange) owner_.afterChange();
        return true;
    }
    void keepOriginalBeforeFlush() override {
        if (fromFile_) owner_.keepBeforeFlush_.insert(file_);
    }

  private:
    FileStoreProvider& owner_;
    fs::path file_;  // where the bytes go: the record, or the file its link leads to
    std::map<std::string, ek::StoreValue> values_;
    bool fromFile_;
    std::shared_ptr<FolderLock> lock_;
};

FileStoreProvider::FileStoreProvider(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool FileStoreProvider::isValidStoreName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

std::filesystem::path FileStoreProvider::pathFor(const std::string& name) const {
    return folder_ / (name + ".json");
}

std::unique_ptr<ek::KeyValueStore> FileStoreProvider::open(const std::string& name) {
    if (opening) opening();
    auto refuse = [this](std::string why) -> std::unique_ptr<ek::KeyValueStore> {
        lastError_ = std::move(why);
        return nullptr;
    };
    if (folder_.empty()) return refuse("no folder for the saved progress");
    if (!isValidStoreName(name)) return refuse("\"" + name + "\" is not a plain file name");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return refuse("cannot create the folder " + quoted(folder_) + ": " + ec.message());
    if (!fs::is_directory(folder_, ec)) return refuse(quoted(folder_) + " is not a folder");
    if (::access(folder_.c_str(), R_OK | X_OK) != 0)
        return refuse("cannot read the folder " + quoted(folder_) + ": " + because(errno));
    std::string error;
    std::shared_ptr<FolderLock> lock = FolderLock::take(folder_, lockWaitMs, lockBusy, error);
    if (!lock) return refuse(error);

    const fs::path record = pathFor(name);
    const fs::path file = followLinks(record);
    // A record in a folder we may not write is still the player's progress:
    // read it, and let the flushes fail.
    const bool writable = ::access(file.parent_path().c_str(), W_OK) == 0;
    if (writable) removeAbandonedTemporaries(file.parent_path(), file);
    auto empty = [&] {
        return std::make_unique<FileStore>(*this, file, std::map<std::string, ek::StoreValue>{},
                                           false, lock);
    };
    if (!fs::exists(fs::symlink_status(record, ec))) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            return refuse("cannot read " + quoted(record) + ": " + ec.message());
        return empty();
    }
    FileText read = readWholeFile(file);
    // A link to nothing yet: the first flush creates the file it names.
    if (read.error == ENOENT && file != record) return empty();
    if (read.error != 0) {
        // Not damaged, only out of reach (its permissions, a failing disk):
        // it stays as it is, and no flush may replace what was not read.
        return refuse("cannot read " + quoted(file) + ": " + because(read.error));
    }
    std::optional<std::map<std::string, ek::StoreValue>> values;
    if (read.text) values = decodeStoreRecord(*read.text);
    if (!values) {
        // Keep what we could not read: the next flush would otherwise destroy it.
        if (!writable)
            return refuse("cannot move the damaged record " + quoted(file) +
                          " aside: the folder is read-only");
        if (const int moved = moveAside(file); moved != 0)
            return refuse("cannot move the damaged record " + quoted(file) +
                          " aside: " + because(moved));
        syncFolder(file.parent_path());
        if (afterChange) afterChange();
        return empty();
    }
    return std::make_unique<FileStore>(*this, file, std::move(*values), true, lock);
}

bool FileStoreProvider::writeAtomically(const std::filesystem::path& target,
                                        const std::string& bytes) {
    if (keepBeforeFlush_.count(target) != 0) {
        // Never replace a record we could only read in part without a copy of it.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) {
            if (const int kept = keepCopy(target); kept != 0)
                return fail("cannot keep a copy of " + quoted(target) + ": " + because(kept));
            syncFolder(target.parent_path());
        }
        keepBeforeFlush_.erase(target);
    }
    std::string pattern = target.string() + ".tmp.XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    errno = EIO;
    int fd = injected(WriteStep::CreateTemp) ? -1 : ::mkstemp(tempName.data());
    if (fd < 0)
        return fail("cannot create a file in " + quoted(target.parent_path()) + ": " +
                    because(errno));
    // Tells the clean-up at the next open that this file is not abandoned.
    ::flock(fd, LOCK_EX);
    const fs::path temp(tempName.data());
    auto failWith = [this, &temp, &target](const char* what, int error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(std::string(what) + " " + quoted(target) + ": " + because(error));
    };

    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        const int error = errno;
        ::close(fd);
        return failWith("cannot write", error);
    }
    int error = 0;
    auto step = [&error](bool failed) {
        if (failed && error == 0) error = errno ? errno : EIO;
        return !failed;
    };
    errno = EIO;
    bool ok = step(injected(WriteStep::Write) ||
                   std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size());
    ok = ok && step(std::fflush(f) != 0);
    errno = EIO;
    ok = ok && step(injected(WriteStep::Sync) || ::fsync(::fileno(f)) != 0);
    // Close in every case; a failed close can mean the data never reached the disk.
    errno = EIO;
    const bool failClose = injected(WriteStep::Close);
    if (std::fclose(f) != 0 || failClose) {
        step(true);
        ok = false;
    }
    if (!ok) return failWith("cannot write", error);

    std::error_code ec;
    if (injected(WriteStep::Replace)) {
        ec = std::make_error_code(std::errc::io_error);
    } else {
        fs::rename(temp, target, ec);
    }
    if (ec) return failWith("cannot replace", ec.value());

    // The new record is in place; without the folder sync it may not survive a power loss.
    const int synced = injected(WriteStep::SyncFolder) ? EIO : syncFolder(target.parent_path());
    if (synced != 0)
        return fail("cannot sync the folder " + quoted(target.parent_path()) + ": " +
                    because(synced));
    if (reached) reached(std::nullopt);
    return true;
}

}  // namespace emberkin::platform
