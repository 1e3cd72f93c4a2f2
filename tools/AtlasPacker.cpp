/*
 * Turns a folder of PNG images into atlas pages and a bundle that maps each image's name to its
 * place on a page. PackTo runs the whole path: ReadFolder loads the images with their pivots and
 * borders, Pack trims and places them, and BuildBundle makes the bytes that are then scrambled and
 * written. AtlasResult carries the data from Pack onwards, and the static methods share no other
 * state. A sprite's page index, rect and trim link its pixels on the page to the input image,
 * which is what Unpack relies on.
 */
#include "tools/AtlasPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Scrambler.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Texture2D.h"
#include "tools/BundlePacker.h"
#include "tools/ToolError.h"

namespace lumora::tools {
namespace {

using engine::Texture2D;

// The smallest rectangle holding every pixel with alpha above 0; a fully clear image keeps
// one pixel so it still has a place on the page.
std::array<int, 4> OpaqueBounds(const Texture2D& t) {
    const int w = t.width(), h = t.height();
    // Pixels are read as four bytes each, row by row, with alpha as the fourth.
    const auto& px = t.GetRawTextureData();
    // The minimums start past the far edge and the maximums at -1, so the first visible pixel sets
    // all four. If x1 is still negative after the scan, no pixel was visible.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 1, 1};
    // Both ends are inclusive, hence the + 1: visible columns 3 to 7 give a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// An image waiting for a place. The index into the inputs leads back to its name, pivot and
// borders once it is placed.
struct Item {
    size_t input;
    std::array<int, 4> src;  // kept pixels in the input image
    int packW, packH;        // with extrusion and padding
};

// Writes one sprite's kept pixels at (x, y) and repeats its edge pixels `extrude` deep.
void Blit(Texture2D& page, const Texture2D& image, const std::array<int, 4>& src, int x, int y,
          int extrude) {
    const int w = src[2], h = src[3];
    // The loops run past the sprite on every side while the clamp keeps the source inside the kept
    // pixels: with w = 10 and extrude = 1, dx runs from -1 to 10 and reads columns 0, 0, 1 to 9,
    // 9. The page needs `extrude` free pixels on each side of the target.
    for (int dy = -extrude; dy < h + extrude; ++dy)
        for (int dx = -extrude; dx < w + extrude; ++dx) {
            const int sx = src[0] + std::clamp(dx, 0, w - 1);
            const int sy = src[1] + std::clamp(dy, 0, h - 1);
            page.SetPixel32(x + dx, y + dy, image.GetPixel32(sx, sy));
        }
}

}  // namespace

// Extrusion and padding count as unused: one 10x6 sprite on a 14x10 page gives 60 / 140, about
// 0.43. A result without pages gives 0 instead of dividing by zero.
double AtlasResult::fill() const {
    double used = 0, total = 0;
    for (auto& s : sprites) used += static_cast<double>(s.rect[2]) * s.rect[3];
    for (auto& p : pages) total += static_cast<double>(p->width()) * p->height();
    return total > 0 ? used / total : 0;
}

AtlasResult AtlasPacker::Pack(const std::vector<Input>& inputs, const AtlasOptions& o) {
    if (o.maxSize < 1 || o.maxSize > Texture2D::kMaxSize || o.padding < 0 || o.extrude < 0)
        throw ToolError("atlas: page size must be 1 to " + std::to_string(Texture2D::kMaxSize) +
                        ", padding and extrusion 0 or more");
    AtlasResult result;
    // Extrusion is needed on both sides but padding only once, after the sprite. With extrude 1
    // and padding 2 the margin is 4, so 10 kept columns take 14: one extruded, ten kept, one
    // extruded, two of padding.
    const int margin = 2 * o.extrude + o.padding;
    std::vector<Item> pending;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const Texture2D& img = *inputs[i].image;
        std::array<int, 4> src =
            o.trim ? OpaqueBounds(img) : std::array<int, 4>{0, 0, img.width(), img.height()};
        pending.push_back({i, src, src[2] + margin, src[3] + margin});
    }

    // Each pass makes one page and carries what did not fit to the next. A pass places at least
    // one item, so the loop ends.
    while (!pending.empty()) {
        std::vector<stbrp_rect> rects(pending.size());
        for (size_t i = 0; i < pending.size(); ++i) {
            // The id is the index into `pending`, which leads from a placed rectangle back to its
            // item.
            rects[i].id = static_cast<int>(i);
            rects[i].w = pending[i].packW;
            rects[i].h = pending[i].packH;
            rects[i].was_packed = 0;
        }
        int pageW = o.maxSize, pageH = o.maxSize;
        stbrp_context ctx;
        // stb_rect_pack needs at least as many nodes as the page is wide to be sure it doesn't run
        // out of them.
        std::vector<stbrp_node> nodes(static_cast<size_t>(pageW));
        stbrp_init_target(&ctx, pageW, pageH, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
        bool any = std::any_of(rects.begin(), rects.end(), [](auto& r) { return r.was_packed; });
        if (!any) {
            // Nothing fits a page: the first image gets a page of its own size.
            const Item& big = pending.front();
            result.warnings.push_back(inputs[big.input].name + " (" + std::to_string(big.src[2]) +
                                      "x" + std::to_string(big.src[3]) +
                                      ") does not fit a page of " + std::to_string(o.maxSize) +
                                      "; it gets a page of its own");
            // Only the first item is placed in this pass; the others stay pending and are tried
            // again on a normal page.
            for (auto& r : rects) r.was_packed = 0;
            rects[0].x = rects[0].y = 0;
            rects[0].was_packed = 1;
            pageW = big.packW;
            pageH = big.packH;
        } else {
            // The page shrinks to what it holds.
            int usedW = 0, usedH = 0;
            for (auto& r : rects)
                if (r.was_packed) {
                    usedW = std::max(usedW, r.x + r.w);
                    usedH = std::max(usedH, r.y + r.h);
                }
            // The used size includes the padding right of and above the outermost sprites.
            pageW = usedW;
            pageH = usedH;
        }
        auto page = std::make_shared<Texture2D>(pageW, pageH);
        const int pageIndex = static_cast<int>(result.pages.size());
        page->setName("page" + std::to_string(pageIndex));
        std::vector<Item> rest;
        for (auto& r : rects) {
            const Item& item = pending[static_cast<size_t>(r.id)];
            if (!r.was_packed) {
                rest.push_back(item);
                continue;
            }
            const Input& in = inputs[item.input];
            // The kept pixels start after the extrusion, so Blit's extra pixels begin exactly at
            // r.x and r.y.
            const int x = r.x + o.extrude, y = r.y + o.extrude;
            Blit(*page, *in.image, item.src, x, y, o.extrude);
            PackedSprite s;
            s.name = in.name;
            s.page = pageIndex;
            s.rect = {x, y, item.src[2], item.src[3]};
            s.trim = {item.src[0], item.src[1], in.image->width(), in.image->height()};
            // The pivot and borders stay where they were on the untrimmed image.
            const float fw = static_cast<float>(in.image->width());
            const float fh = static_cast<float>(in.image->height());
            // The pivot goes to pixels, is shifted by the cut and is scaled to the kept size. For
            // a 100 wide image whose kept columns start at 20 and are 40 wide, 0.5 becomes (50 -
            // 20) / 40 = 0.75. A pivot in the trimmed part ends up outside 0..1.
            s.pivot = {(in.pivot[0] * fw - static_cast<float>(item.src[0])) /
                           static_cast<float>(item.src[2]),
                       (in.pivot[1] * fh - static_cast<float>(item.src[1])) /
                           static_cast<float>(item.src[3])};
            // Pixels trimmed from the low x, low y, high x and high y sides, in the order of the
            // borders. Each border shrinks by its cut but not below 0: with 20 columns cut at low
            // x, a border of 24 becomes 4 and one of 12 becomes 0.
            const float cut[4] = {static_cast<float>(item.src[0]), static_cast<float>(item.src[1]),
                                  fw - static_cast<float>(item.src[0] + item.src[2]),
                                  fh - static_cast<float>(item.src[1] + item.src[3])};
            for (int k = 0; k < 4; ++k) s.border[k] = std::max(0.f, in.border[k] - cut[k]);
            result.sprites.push_back(std::move(s));
        }
        result.pages.push_back(std::move(page));
        pending = std::move(rest);
    }
    // Sprites were added page by page; sorting by name makes their order independent of placement.
    // Equal names are kept, in the order they were placed.
    std::stable_sort(result.sprites.begin(), result.sprites.end(),
                     [](const PackedSprite& a, const PackedSprite& b) { return a.name < b.name; });
    return result;
}

std::vector<AtlasPacker::Input> AtlasPacker::ReadFolder(const fs::path& dir) {
    if (!fs::is_directory(dir)) throw ToolError(dir.string() + " is not a folder");
    nlohmann::json settings = nlohmann::json::object();
    if (fs::exists(dir / kSettingsFile)) {
        // With exceptions turned off, a syntax error yields a discarded value, which is not an
        // object and so fails the same check as valid JSON of another kind.
        settings = nlohmann::json::parse(ReadText(dir / kSettingsFile), nullptr, false);
        if (!settings.is_object())
            throw ToolError((dir / kSettingsFile).string() + " is not a JSON object");
    }
    const nlohmann::json none = nlohmann::json::object();
    // A missing or non-object "sprites" counts as empty, so all images keep the default pivot and
    // borders.
    const nlohmann::json& perSprite =
        settings.contains("sprites") && settings["sprites"].is_object() ? settings["sprites"]
                                                                        : none;
    std::vector<Input> inputs;
    for (const std::string& rel : ListFiles(dir)) {
        // Lower case serves only the extension test, so "A.PNG" is accepted. The sprite name and
        // the settings lookup keep the path's own case.
        std::string lower = rel;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!lower.ends_with(".png")) continue;
        Bytes bytes = ReadFile(dir / rel);
        std::string error;
        auto image = std::make_shared<Texture2D>(0, 0);
        if (!image->LoadImage(bytes.data(), bytes.size(), error))
            throw ToolError((dir / rel).string() + " is not a PNG image: " + error);
        Input in{rel, image, {0.5f, 0.5f}, {0, 0, 0, 0}};
        if (perSprite.contains(rel)) {
            const auto& s = perSprite[rel];
            // at() and get() throw on a short list or a wrong type; the catch turns that into an
            // error naming the sprite. Elements beyond those needed are ignored.
            try {
                if (s.contains("pivot")) {
                    in.pivot = {s["pivot"].at(0).get<float>(), s["pivot"].at(1).get<float>()};
                }
                if (s.contains("border"))
                    for (size_t k = 0; k < 4; ++k) in.border[k] = s["border"].at(k).get<float>();
            } catch (const std::exception& e) {
                throw ToolError(std::string(kSettingsFile) + ": bad pivot or border for " + rel +
                                ": " + e.what());
            }
        }
        inputs.push_back(std::move(in));
    }
    // Checked after the filter, so a folder holding only other kinds of files is refused too.
    if (inputs.empty()) throw ToolError(dir.string() + " holds no .png images");
    return inputs;
}

// Sprite records refer to pages by entry name, so the name built for a record must match the one
// its page was added under.
Bytes AtlasPacker::BuildBundle(const AtlasResult& result, const std::string& bundleName) {
    engine::AssetBundleWriter w(bundleName);
    for (size_t i = 0; i < result.pages.size(); ++i)
        w.AddEntry("atlas/page" + std::to_string(i) + ".png", result.pages[i]->EncodeToPNG());
    for (const PackedSprite& s : result.sprites) {
        engine::AssetRecord r;
        r.name = s.name;
        r.entry = "atlas/page" + std::to_string(s.page) + ".png";
        for (size_t k = 0; k < 4; ++k) {
            r.rect[k] = static_cast<float>(s.rect[k]);
            r.trim[k] = static_cast<float>(s.trim[k]);
        }
        r.pivot = s.pivot;
        r.border = s.border;
        w.AddSprite(std::move(r));
    }
    std::string error;
    Bytes bytes = w.Build(error);
    // Empty bytes are how the writer reports failure, with the reason in `error`.
    if (bytes.empty()) throw ToolError("atlas bundle: " + error);
    return bytes;
}

// The file is written last, so a failure while reading, packing or building leaves the output
// untouched.
AtlasResult AtlasPacker::PackTo(const fs::path& dir, const fs::path& outFile,
                                const AtlasOptions& options) {
    AtlasResult result = Pack(ReadFolder(dir), options);
    Bytes bytes = BuildBundle(result, BundlePacker::BundleNameFor(outFile));
    Scrambler::EncodeInPlace(bytes);
    WriteFile(outFile, bytes);
    return result;
}

// Copies the kept pixels without their extrusion to the offset they had before trimming. The
// sprite must belong to this result, since its page index is looked up there; at() throws if it is
// out of range.
std::shared_ptr<Texture2D> AtlasPacker::Unpack(const AtlasResult& result, const PackedSprite& s) {
    auto out = std::make_shared<Texture2D>(s.trim[2], s.trim[3]);
    out->CopyPixels(*result.pages.at(static_cast<size_t>(s.page)), s.rect[0], s.rect[1], s.rect[2],
                    s.rect[3], s.trim[0], s.trim[1]);
    return out;
}

}  // namespace lumora::tools
