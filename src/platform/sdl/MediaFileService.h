#pragma once
// Files of the application by relative path, where "media/..." is the media
// folder. Nothing outside the media folder can be read: absolute paths, "..",
// backslashes and symbolic links that lead out are refused, and so are files
// larger than kMaxFileSize.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Services.h"

namespace emberkin::platform {

class MediaFileService : public ek::FileService {
  public:
    static constexpr std::uintmax_t kMaxFileSize = 64u * 1024 * 1024;

    explicit MediaFileService(std::filesystem::path mediaFolder);

    std::optional<ek::Bytes> readFile(const std::string& path, std::string* error) override;

    // The file a game path names inside the media folder, or nullopt with the
    // reason in `error`. Only the text is checked here; readFile also follows
    // links and checks where they end.
    std::optional<std::filesystem::path> resolve(const std::string& path, std::string* error) const;

    const std::filesystem::path& mediaFolder() const { return media_; }

  private:
    std::filesystem::path media_;
};

}  // namespace emberkin::platform
