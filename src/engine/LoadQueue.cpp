#include "engine/LoadQueue.h"

#include "engine/Runtime.h"

namespace ek {

LoadQueue::~LoadQueue() {
    release();
}

void LoadQueue::add(Kind kind, const std::string& loadName, const std::string& path) {
    items_.push_back(Item{kind, loadName, path, {}, {}, {}});
}

void LoadQueue::start(std::function<void()> onComplete) {
    Runtime& rt = Runtime::current();
    for (auto& it : items_) {
        std::string err;
        std::optional<ek::Bytes> data;
        if (rt.services.files)
            data = rt.services.files->readFile(it.path, &err);
        else
            err = it.path + ": no file service";
        if (!data) {
            errors_.push_back(err);
            continue;
        }
        switch (it.kind) {
            case Kind::Xml:
                it.text = std::string(data->begin(), data->end());
                break;
            case Kind::Bytes:
                it.data = std::move(*data);
                break;
            case Kind::Image: {
                if (!rt.services.graphics) {
                    errors_.push_back(it.path + ": no image decoder");
                    break;
                }
                auto img = rt.services.graphics->decodeImage(*data, it.path, &err);
                if (img)
                    it.image = std::move(*img);
                else
                    errors_.push_back(err);
                break;
            }
        }
    }
    finished_ = true;
    pending_ = rt.tweens().delayedCall(0, std::move(onComplete));
}

const std::string* LoadQueue::xml(const std::string& n) const {
    for (auto& it : items_)
        if (it.loadName == n && it.text) return &*it.text;
    return nullptr;
}

const PixelImage* LoadQueue::image(const std::string& n) const {
    for (auto& it : items_)
        if (it.loadName == n && it.image) return &*it.image;
    return nullptr;
}

PixelImage* LoadQueue::takeImage(const std::string& n) {
    for (auto& it : items_)
        if (it.loadName == n && it.image) return &*it.image;
    return nullptr;
}

const ek::Bytes* LoadQueue::bytes(const std::string& n) const {
    for (auto& it : items_)
        if (it.loadName == n && it.data) return &*it.data;
    return nullptr;
}

void LoadQueue::release() {
    if (pending_) pending_->kill();
    pending_.reset();
    items_.clear();
}

}  // namespace ek
