#include "engine/LoadQueue.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "engine/Runtime.h"

namespace ek {

LoadQueue::~LoadQueue() {
    release();
}

void LoadQueue::add(Kind kind, const std::string& loadName, const std::string& path) {
    items_.push_back(Item{kind, loadName, path, {}, {}, {}, {}, {}, {}, {}});
}

void LoadQueue::Decoding::run() {
    std::string err;
    ran = true;
    try {
        if (target) {
            if (!target->decode(data, path, &err)) error = std::move(err);
        } else if (auto img = graphics->decodeImage(data, path, &err)) {
            image = std::move(*img);
        } else {
            error = std::move(err);
        }
    } catch (const std::bad_alloc&) {
        error = path + ": cannot be decoded (out of memory)";
    } catch (const std::exception& e) {
        error = path + ": cannot be decoded (" + e.what() + ")";
    }
    data = {};
}

// A ticket that settled without being done means the job never ran, so the picture is decoded on
// this thread. Running other waiting jobs first may well include the one waited for.
void LoadQueue::Decoding::finish(const WorkerPool::Ticket& ticket, WorkerPool* pool,
                                 GraphicsService* decoder) {
    while (!ticket.settled() && pool && pool->runOne()) {
    }
    ticket.wait();
    if (ticket.done()) return;
    graphics = decoder;
    if (graphics)
        run();
    else
        error = path + ": no image decoder";
}

void LoadQueue::start(std::function<void()> onComplete) {
    Runtime& rt = Runtime::current();
    WorkerPool* pool = rt.services.workers;
    for (auto& it : items_) {
        std::string err;
        std::optional<ek::Bytes> data;
        if (rt.services.files)
            data = rt.services.files->readFile(it.path, &err);
        else
            err = it.path + ": no file service";
        if (!data) {
            it.error = err;
            continue;
        }
        switch (it.kind) {
            case Kind::Xml:
                it.text = std::string(data->begin(), data->end());
                break;
            case Kind::Raw:
                it.cost = data->size();
                it.data = std::move(*data);
                break;
            case Kind::Image:
            case Kind::Texture: {
                if (!rt.services.graphics) {
                    it.error = it.path + ": no image decoder";
                    break;
                }
                auto d = std::make_shared<Decoding>();
                d->data = std::move(*data);
                d->path = it.path;
                d->graphics = rt.services.graphics;
                d->cost = d->graphics->decodeCost(d->data);
                it.cost = d->cost;
                it.decoding = std::move(d);
                break;
            }
        }
    }
    // Dearest pictures first, so that the last worker to finish is not the
    // one that picked up the biggest picture at the end. Results keep the order
    // of the loads whatever order the pictures are decoded in.
    std::vector<Item*> decode;
    for (auto& it : items_)
        if (it.decoding) decode.push_back(&it);
    std::stable_sort(decode.begin(), decode.end(), [](const Item* a, const Item* b) {
        return a->decoding->cost > b->decoding->cost;
    });
    // Straight into textures only where something decodes them now (workers,
    // or this call on virtual time): made one by one as the jobs go out, so
    // that making the next overlaps decoding the last. Making a texture
    // touches all its memory, so in a window this frame makes no more than
    // its share; the rest are made as they are handed on, from pixels.
    const bool intoTextures = pool || rt.virtualClock();
    using Wall = std::chrono::steady_clock;
    const auto began = Wall::now();
    auto withinFrame = [&] {
        return rt.virtualClock() ||
               std::chrono::duration<double, std::milli>(Wall::now() - began).count() <
                   kFrameBudgetMs;
    };
    for (Item* it : decode) {
        auto d = it->decoding;
        if (intoTextures && it->kind == Kind::Texture && withinFrame())
            d->target = d->graphics->beginTexture(d->data);
        if (pool) it->ticket = pool->trySubmit([d] { d->run(); });
        // Its queue is full: decode here rather than wait. Without workers in
        // a window (a browser's one thread) the host's decoder takes it, or
        // else it is decoded when its turn comes to be handed on, within the
        // frames' share (advance()).
        if (!it->ticket && (pool || rt.virtualClock()))
            d->run();
        else if (!it->ticket && rt.services.decoder && !d->target)
            d->elsewhere = rt.services.decoder->decode(d->data, d->path,
                                                       [d](std::optional<PixelImage> pixels) {
                                                           d->answered = true;
                                                           if (!pixels || d->image) return;
                                                           d->image = std::move(*pixels);
                                                           d->data = {};
                                                       });
    }
    onComplete_ = std::move(onComplete);
    if (rt.virtualClock()) {
        std::weak_ptr<bool> alive = alive_;
        advance(true);
        if (alive.expired()) return;
    }
    pending_ = rt.tweens().delayedCall(0, [this] { poll(); });
}

bool LoadQueue::advance(bool wait) {
    if (finished_) return true;
    using Wall = std::chrono::steady_clock;
    auto msSince = [](Wall::time_point t) {
        return std::chrono::duration<double, std::milli>(Wall::now() - t).count();
    };
    const auto began = Wall::now();
    std::weak_ptr<bool> alive = alive_;
    for (int handed = 0; next_ < items_.size(); ++handed) {
        Item& it = items_[next_];
        // Whatever comes first in a frame goes; after it, only what fits in
        // the rest of the frame, going by what hand-ons have cost so far.
        if (!wait && handed > 0) {
            const double spent = msSince(began);
            if (spent >= kFrameBudgetMs || spent + double(it.cost) * msPerCost_ > kFrameBudgetMs)
                return false;
        }
        if (it.ticket && !it.ticket->settled() && !wait) return false;
        if (it.decoding && it.decoding->elsewhere && !it.decoding->answered && !wait) return false;
        // A picture decoded here counts its decoding in what handing on costs.
        const bool decodeHere =
            it.decoding && !it.ticket && !(it.decoding->elsewhere && it.decoding->image);
        auto t0 = Wall::now();
        settle(it);
        ++next_;
        const std::size_t cost = it.cost;
        if (onEachLoaded_) {
            const Kind kind = it.kind;
            const std::string loadName = it.loadName;
            if (!decodeHere) t0 = Wall::now();
            onEachLoaded_(loadName, kind);
            if (alive.expired()) return false;
        }
        if (cost > 0 && (onEachLoaded_ || decodeHere)) {
            const double rate = msSince(t0) / double(cost);
            msPerCost_ = msPerCost_ > 0 ? (msPerCost_ + rate) / 2 : rate;
        }
    }
    finished_ = true;
    return true;
}

void LoadQueue::settle(Item& it) {
    if (it.decoding) {
        // With whatever decoder is still installed.
        const auto& services = Runtime::current().services;
        if (it.ticket)
            it.decoding->finish(*it.ticket, services.workers, services.graphics);
        else if (!it.decoding->ran && !it.decoding->image && it.decoding->error.empty())
            it.decoding->run();
        if (!it.decoding->error.empty()) {
            it.error = std::move(it.decoding->error);
        } else if (it.decoding->target) {
            it.texture = it.decoding->target->finish();
            if (!it.texture) it.error = it.path + ": could not make a texture";
        } else if (it.decoding->image) {
            it.image = std::move(*it.decoding->image);
        } else {
            it.error = std::move(it.decoding->error);
        }
        it.decoding->target.reset();
        it.decoding.reset();
        it.ticket.reset();
    }
    if (it.error) errors_.push_back(*it.error);
}

void LoadQueue::poll() {
    std::weak_ptr<bool> alive = alive_;
    if (!advance(false)) {
        // False can also mean that the handler released the queue; scheduling another poll would
        // then touch a queue that may no longer exist.
        if (alive.expired()) return;
        pending_ = Runtime::current().tweens().delayedCall(0, [this] { poll(); });
        return;
    }
    // Moved to a local first, since the callback may destroy the queue and with it the member.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

// The lookups return the first load of that name holding this kind of result, so a duplicate name
// hides later ones. The pointers stay good until the queue is released or changed.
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

std::shared_ptr<TextureData> LoadQueue::takeTexture(const std::string& n) {
    for (auto& it : items_)
        if (it.loadName == n && it.texture) return std::move(it.texture);
    return nullptr;
}

const std::string* LoadQueue::error(const std::string& n) const {
    for (auto& it : items_)
        if (it.loadName == n && it.error) return &*it.error;
    return nullptr;
}

const ek::Bytes* LoadQueue::bytes(const std::string& n) const {
    for (auto& it : items_)
        if (it.loadName == n && it.data) return &*it.data;
    return nullptr;
}

void LoadQueue::release() {
    // A hand-on under way stops at once.
    alive_ = std::make_shared<bool>(true);
    next_ = 0;
    if (pending_) pending_->kill();
    pending_.reset();
    onComplete_ = nullptr;
    // Jobs not started yet are dropped; a running one finishes into its own
    // Decoding, which goes with its last owner.
    for (auto& it : items_) {
        if (it.ticket) it.ticket->cancel();
        // A texture being decoded into goes here, on the game thread, once
        // its worker is done with its pixels.
        if (it.decoding && it.decoding->target) {
            if (it.ticket) it.ticket->wait();
            it.decoding->target.reset();
        }
    }
    items_.clear();
}

}  // namespace ek
