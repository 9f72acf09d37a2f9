#include "platform/web/WebDecode.h"

#include <emscripten.h>

#include "engine/PictureSize.h"
#include "platform/sdl/SdlGraphicsService.h"

// Hands a copy of one file to the page's picture worker, made on first use;
// 0 when the browser cannot run one. The answer comes to
// emberkin_decode_target (where the rows go) and emberkin_decoded.
EM_JS(
    int, startPictureDecode, (void* owner, int id, const std::uint8_t* bytes, int size, int png), {
        if (!('pictureWorker' in Module)) {
            Module.pictureWorker = null;
            Module.pictureWaiting = {};
            // Runs in the worker, which knows nothing of the module.
            var worker = function() {
                // Bytes R, G, B, A to B, G, R, A: 0xAARRGGBB words in memory.
                function toArgb(p, opaque) {
                    for (var i = 0; i < p.length; i += 4) {
                        var r = p[i];
                        p[i] = p[i + 2];
                        p[i + 2] = r;
                        if (opaque) p[i + 3] = 255;
                    }
                }
                function png(bytes) {
                    var d = new ImageDecoder({
                        data : bytes,
                        type : 'image/png',
                        premultiplyAlpha : 'none',
                        colorSpaceConversion : 'none'
                    });
                    return d.decode().then(function(r) {
                        var f = r.image, width = f.visibleRect.width, height = f.visibleRect.height;
                        var own = f.format, out = new Uint8Array(width * height * 4);
                        // Asked in the module's order where the browser converts;
                        // else as the frame holds them, turned here.
                        return f.copyTo(out, {format : 'BGRA'})
                            .then(
                                function() { return 'BGRA'; },
                                function() {
                                    return f.copyTo(out).then(function() { return own; });
                                })
                            .then(function(got) {
                                f.close();
                                d.close();
                                var opaque = own == 'RGBX' || own == 'BGRX';
                                if (got == 'RGBA' || got == 'RGBX')
                                    toArgb(out, opaque);
                                else if (got == 'BGRA' || got == 'BGRX') {
                                    if (opaque)
                                        for (var i = 3; i < out.length; i += 4) out[i] = 255;
                                } else
                                    throw new Error('frames of ' + got);
                                return {width : width, height : height, pixels : out.buffer};
                            });
                    });
                }
                // A photograph has no transparency for a canvas to alter.
                function jpeg(bytes) {
                    var options = {premultiplyAlpha : 'none', colorSpaceConversion : 'none'};
                    return createImageBitmap(new Blob([bytes],
                                                      {
                                                          type:
                                                              'image/jpeg'
                                                      }),
                                             options)
                        .then(function(b) {
                            var width = b.width, height = b.height;
                            var c = new OffscreenCanvas(width, height);
                            var g = c.getContext('2d', {willReadFrequently : true});
                            g.drawImage(b, 0, 0);
                            b.close();
                            var out = g.getImageData(0, 0, width, height).data;
                            toArgb(out, true);
                            return {width : width, height : height, pixels : out.buffer};
                        });
                }
                // One picture at a time: on a phone's few cores, decoding them
                // all at once would take the time the page needs for its frames.
                var queue = Promise.resolve();
                onmessage = function(m) {
                    var q = m.data;
                    queue =
                        queue.then(function() { return q.png ? png(q.bytes) : jpeg(q.bytes); })
                            .then(
                                function(r) {
                                    r.id = q.id;
                                    postMessage(r, [r.pixels]);
                                },
                                function(e) {
                                    postMessage({id : q.id, error : String((e && e.message) || e)});
                                });
                };
            };
            try {
                var url = URL.createObjectURL(new Blob(['(' + worker.toString() + ')()'], {
                    type:
                        'text/javascript'
                }));
                var w = new Worker(url);
                var answer = function(id, ok) {
                    var owner = Module.pictureWaiting[id];
                    if (owner == undefined) return;
                    delete Module.pictureWaiting[id];
                    Module.ccall('emberkin_decoded', null, [ 'number', 'number', 'number' ],
                                 [ owner, id, ok ]);
                };
                w.onmessage = function(m) {
                    var a = m.data, ok = 0;
                    if (a.pixels && a.id in Module.pictureWaiting) {
                        var at =
                            Module.ccall('emberkin_decode_target', 'number',
                                         [ 'number', 'number', 'number', 'number' ],
                                         [ Module.pictureWaiting[a.id], a.id, a.width, a.height ]);
                        if (at) {
                            HEAPU8.set(new Uint8Array(a.pixels), at);
                            ok = 1;
                        }
                    }
                    answer(a.id, ok);
                };
                // A worker that cannot run: what it had is decoded by the game,
                // and so is everything after.
                w.onerror = function(e) {
                    if (e && e.preventDefault) e.preventDefault();
                    Module.pictureWorker = null;
                    w.terminate();
                    Object.keys(Module.pictureWaiting).forEach(function(id) { answer(+id, 0); });
                };
                Module.pictureWorker = w;
            } catch (e) {
                Module.pictureWorker = null;
            }
        }
        if (!Module.pictureWorker) return 0;
        var copy = HEAPU8.slice(bytes, bytes + size);
        Module.pictureWaiting[id] = owner;
        Module.pictureWorker.postMessage({id : id, png : png, bytes : copy.buffer}, [copy.buffer]);
        return 1;
    });

// Picture `id` is no longer waited for: its answer goes nowhere.
EM_JS(void, forgetPicture, (int id), {
    if (Module.pictureWaiting) delete Module.pictureWaiting[id];
});

namespace emberkin::platform {

WebImageDecoder::~WebImageDecoder() {
    // Answers still on their way find nobody waiting.
    for (auto& [id, p] : pending_) forgetPicture(id);
}

bool WebImageDecoder::decode(const ek::Bytes& data, const std::string& fileName, Done done) {
    // Refused pictures are the game's to report, as it always has.
    auto header = probeImageHeader(data);
    if (!header || !ek::checkImageSize(header->width, header->height, fileName).empty())
        return false;
    // Numbered across decoders: the page keeps one list of what it waits for.
    static int lastId = 0;
    const int id = ++lastId;
    const bool png = header->format == ImageHeader::Format::Png;
    if (!startPictureDecode(this, id, data.data(), int(data.size()), png ? 1 : 0)) return false;
    pending_[id] = Pending{header->width, header->height, std::nullopt, std::move(done)};
    return true;
}

std::uint32_t* WebImageDecoder::target(int id, int width, int height) {
    auto it = pending_.find(id);
    // A picture of another size than its header says is the game's to judge.
    if (it == pending_.end() || width != it->second.width || height != it->second.height)
        return nullptr;
    it->second.pixels = ek::PixelImage::forOverwrite(width, height);
    return it->second.pixels->pixels().data();
}

void WebImageDecoder::answer(int id, bool decoded) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending p = std::move(it->second);
    pending_.erase(it);
    if (!decoded) p.pixels.reset();
    if (p.done) p.done(std::move(p.pixels));
}

}  // namespace emberkin::platform

// Where the worker's rows of picture `id` go (nullptr: nowhere, the game
// decodes it itself).
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t* emberkin_decode_target(
    emberkin::platform::WebImageDecoder* decoder, int id, int width, int height) {
    return decoder ? decoder->target(id, width, height) : nullptr;
}

// The worker's answer for picture `id`: its rows are in (1) or not (0).
extern "C" EMSCRIPTEN_KEEPALIVE void emberkin_decoded(emberkin::platform::WebImageDecoder* decoder,
                                                      int id, int decoded) {
    if (decoder) decoder->answer(id, decoded != 0);
}
