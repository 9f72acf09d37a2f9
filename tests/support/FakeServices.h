#pragma once
// Platform services for tests that run without the platform: files kept in
// memory, and pictures that are only sizes.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Services.h"

namespace emberkin::test {

ek::Bytes bytesOf(const std::string& s);

// Files by path; a missing one is an error naming it.
class MemoryFiles : public ek::FileService {
  public:
    std::map<std::string, ek::Bytes> files;
    std::optional<ek::Bytes> readFile(const std::string& path, std::string* error) override;
};

// Decodes "FAKE W H" into a blank W x H picture and a PNG into a blank picture
// of its header's size (anything else is 64 x 64); textures hold only sizes;
// compressed textures are refused.
class SizeOnlyGraphics : public ek::GraphicsService {
  public:
    std::optional<ek::PixelImage> decodeImage(const ek::Bytes& data, const std::string&,
                                              std::string*) override;
    std::shared_ptr<ek::TextureData> createTexture(const ek::PixelImage& pixels) override;
    std::shared_ptr<ek::TextureData> createCompressedTexture(const ek::Bytes&,
                                                             std::string* error) override;
};

}  // namespace emberkin::test
