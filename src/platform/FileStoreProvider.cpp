#include "platform/FileStoreProvider.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace ek {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A save record is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// Leaves room in a 255-byte file name for ".json.corrupt.NNN" and the temporary suffix.
constexpr std::size_t kMaxNameLength = 200;
constexpr int kMaxKeptCopies = 1000;

// Builds the record straight from parser events, so a hostile file is refused
// at the first wrong token instead of after building a whole JSON tree.
class RecordReader : public nlohmann::json_sax<Json> {
  public:
    std::map<std::string, StoreValue> values;
    bool finished = false;

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t n) override { return addValue(StoreValue::of(n)); }
    bool number_unsigned(number_unsigned_t n) override {
        if (n > static_cast<number_unsigned_t>(INT64_MAX)) return false;
        return addValue(StoreValue::of(static_cast<std::int64_t>(n)));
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
        open_.push_back(StoreValue::list({}));
        return true;
    }
    bool end_array() override {
        StoreValue done = std::move(open_.back());
        open_.pop_back();
        return addValue(std::move(done));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool addValue(StoreValue v) {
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
    std::vector<StoreValue> open_;
};

bool writeValue(const StoreValue& v, int depth, std::string& out) {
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

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.append(buffer, n);
        if (text.size() > kMaxRecordBytes) {
            ok = false;
            break;
        }
        if (n < sizeof buffer) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    if (std::fclose(f) != 0) ok = false;
    if (!ok) return std::nullopt;
    return text;
}

fs::path numberedCopy(const fs::path& file, const std::string& suffix, int i) {
    fs::path copy = file;
    copy += i == 0 ? suffix : suffix + "." + std::to_string(i);
    return copy;
}

bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    // Some file systems cannot sync a folder at all; that is not a failed write.
    bool ok = rc == 0 || errno == EINVAL || errno == ENOTSUP;
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Moves an unreadable record to <file>.corrupt, .corrupt.1, ... without ever
// replacing an earlier kept copy.
bool moveAside(const fs::path& file) {
    for (int i = 0; i < kMaxKeptCopies; ++i) {
        fs::path kept = numberedCopy(file, ".corrupt", i);
        // link() refuses an existing target, so no check-then-act race.
        if (::link(file.c_str(), kept.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                ::unlink(kept.c_str());
                return false;
            }
            return true;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or the entry is a folder): fall back to rename.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) continue;
        fs::rename(file, kept, ec);
        return !ec;
    }
    return false;
}

// Keeps a copy of a record that is about to be replaced under <file>.rejected,
// .rejected.1, ... A hard link is enough: the replacement gets a new file.
bool keepCopy(const fs::path& file) {
    for (int i = 0; i < kMaxKeptCopies; ++i) {
        fs::path kept = numberedCopy(file, ".rejected", i);
        if (::link(file.c_str(), kept.c_str()) == 0) return true;
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) continue;
        fs::copy_file(file, kept, fs::copy_options::none, ec);
        return !ec;
    }
    return false;
}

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

std::optional<std::map<std::string, StoreValue>> decodeStoreRecord(std::string_view text) {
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

std::optional<std::string> encodeStoreRecord(const std::map<std::string, StoreValue>& values) {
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

class FileStore : public KeyValueStore {
  public:
    FileStore(FileStoreProvider& owner, fs::path file, std::map<std::string, StoreValue> values,
              bool fromFile)
        : owner_(owner), file_(std::move(file)), values_(std::move(values)), fromFile_(fromFile) {}

    std::optional<StoreValue> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, StoreValue value) override { values_[key] = std::move(value); }
    bool flush() override {
        std::optional<std::string> bytes = encodeStoreRecord(values_);
        if (!bytes || !owner_.writeAtomically(file_, *bytes)) return false;
        if (owner_.afterChange) owner_.afterChange();
        return true;
    }
    void keepOriginalBeforeFlush() override {
        if (fromFile_) owner_.keepBeforeFlush_.insert(file_);
    }

  private:
    FileStoreProvider& owner_;
    fs::path file_;
    std::map<std::string, StoreValue> values_;
    bool fromFile_;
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

std::unique_ptr<KeyValueStore> FileStoreProvider::open(const std::string& name) {
    if (!isValidStoreName(name) || folder_.empty()) return nullptr;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_, ec)) return nullptr;
    if (::access(folder_.c_str(), R_OK | X_OK) != 0) return nullptr;
    // A record in a folder we may not write is still the player's progress:
    // read it, and let the flushes fail.
    const bool writable = ::access(folder_.c_str(), W_OK) == 0;

    fs::path file = pathFor(name);
    if (writable) removeAbandonedTemporaries(folder_, file);
    if (!fs::exists(fs::symlink_status(file, ec))) {
        if (ec && ec != std::errc::no_such_file_or_directory) return nullptr;
        return std::make_unique<FileStore>(*this, file, std::map<std::string, StoreValue>{}, false);
    }
    std::optional<std::map<std::string, StoreValue>> values;
    if (std::optional<std::string> text = readWholeFile(file)) values = decodeStoreRecord(*text);
    if (!values) {
        // Keep what we could not read: the next flush would otherwise destroy it.
        if (!writable || !moveAside(file)) return nullptr;
        syncFolder(folder_);
        if (afterChange) afterChange();
        return std::make_unique<FileStore>(*this, file, std::map<std::string, StoreValue>{}, false);
    }
    return std::make_unique<FileStore>(*this, file, std::move(*values), true);
}

bool FileStoreProvider::writeAtomically(const std::filesystem::path& target,
                                        const std::string& bytes) {
    if (keepBeforeFlush_.count(target) != 0) {
        // Never replace a record we could only read in part without a copy of it.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) {
            if (!keepCopy(target)) return false;
            syncFolder(target.parent_path());
        }
        keepBeforeFlush_.erase(target);
    }
    std::string pattern = target.string() + ".tmp.XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = injected(WriteStep::CreateTemp) ? -1 : ::mkstemp(tempName.data());
    if (fd < 0) return false;
    // Tells the clean-up at the next open that this file is not abandoned.
    ::flock(fd, LOCK_EX);
    const fs::path temp(tempName.data());
    auto fail = [&temp] {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    };

    std::FILE* f = ::fdopen(fd, "wb");
    if (f == nullptr) {
        ::close(fd);
        return fail();
    }
    bool ok = !injected(WriteStep::Write) &&
              std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && !injected(WriteStep::Sync) && ::fsync(::fileno(f)) == 0;
    // Close in every case; a failed close can mean the data never reached the disk.
    const bool failClose = injected(WriteStep::Close);
    if (std::fclose(f) != 0 || failClose) ok = false;
    if (!ok) return fail();

    std::error_code ec;
    if (injected(WriteStep::Replace)) {
        ec = std::make_error_code(std::errc::io_error);
    } else {
        fs::rename(temp, target, ec);
    }
    if (ec) return fail();

    // The new record is in place; without the folder sync it may not survive a power loss.
    if (injected(WriteStep::SyncFolder) || !syncFolder(target.parent_path())) return false;
    if (reached) reached(std::nullopt);
    return true;
}

}  // namespace ek
