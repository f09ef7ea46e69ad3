#include "engine/ui/image_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

namespace {
// More tiles than this draw the sprite stretched once: a tiny sprite over a large rectangle
// would otherwise cost a frame's worth of quads.
constexpr int MAX_TILES = 4096;
constexpr float EPSILON = 1e-5f;

Rect SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->texture()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const Texture& t = *sprite->texture();
    float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    const Rect& r = sprite->rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Vector2 TextureSize(const Sprite* sprite) {
    if (!sprite || !sprite->texture()) return {1.0f, 1.0f};
    return {static_cast<float>(sprite->texture()->width()), static_cast<float>(sprite->texture()->height())};
}

// The part of a rectangle between fractions of its width and height.
Rect Part(const Rect& r, float x0, float y0, float x1, float y1) {
    return {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
}

Vector2 At(const Rect& r, const Vector2& fraction) {
    return r.min() + r.size() * fraction;
}

Rect FitAspect(const Rect& rect, const Sprite* sprite) {
    if (!sprite || sprite->rect().width <= 0.0f || sprite->rect().height <= 0.0f) return rect;
    float aspect = sprite->rect().width / sprite->rect().height;
    Rect r = rect;
    if (rect.width / std::max(rect.height, EPSILON) > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

void Sliced(const Rect& rect, const Sprite& sprite, const Rect& uv, UiMesh& out) {
    const Vector4& b = sprite.border();
    Vector2 texture = TextureSize(&sprite);
    float sx = b.x + b.z > rect.width ? rect.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > rect.height ? rect.height / (b.y + b.w) : 1.0f;
    float xs[4] = {rect.x, rect.x + b.x * sx, rect.max().x - b.z * sx, rect.max().x};
    float ys[4] = {rect.y, rect.y + b.y * sy, rect.max().y - b.w * sy, rect.max().y};
    float us[4] = {uv.x, uv.x + b.x / texture.x, uv.max().x - b.z / texture.x, uv.max().x};
    float vs[4] = {uv.y, uv.y + b.y / texture.y, uv.max().y - b.w / texture.y, uv.max().y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            out.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
    }
}

void Tiled(const Rect& rect, const Sprite& sprite, const Rect& uv, UiMesh& out) {
    float tw = sprite.rect().width, th = sprite.rect().height;
    for (float y = rect.y; y < rect.max().y - EPSILON; y += th) {
        float h = std::min(th, rect.max().y - y);
        for (float x = rect.x; x < rect.max().x - EPSILON; x += tw) {
            float w = std::min(tw, rect.max().x - x);
            out.AddQuad({x, y, w, h}, Part(uv, 0.0f, 0.0f, w / tw, h / th));
        }
    }
}

// Where a ray from `origin` (inside the unit square or on its edge) leaves the square.
Vector2 Exit(const Vector2& origin, float degrees) {
    float radians = degrees * math::Deg2Rad;
    Vector2 d{std::cos(radians), std::sin(radians)};
    float t = std::numeric_limits<float>::max();
    for (int i = 0; i < 2; ++i) {
        if (d[i] > EPSILON) t = std::min(t, (1.0f - origin[i]) / d[i]);
        if (d[i] < -EPSILON) t = std::min(t, -origin[i] / d[i]);
    }
    // Clamped: the sine of a right angle is not quite 0 in floats.
    return glm::clamp(origin + d * t, Vector2(0.0f), Vector2(1.0f));
}

// A wedge of the unit square about `origin`, from `start` degrees clockwise by `sweep`.
void Radial(const Rect& rect, const Rect& uv, const Vector2& origin, float start, float sweep, UiMesh& out) {
    if (sweep <= EPSILON) return;
    struct Point {
        float progress;
        Vector2 at;
    };
    std::vector<Point> points{{0.0f, Exit(origin, start)}};
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = corner - origin;
        if (glm::length(d) < EPSILON) continue;
        float angle = std::atan2(d.y, d.x) * math::Rad2Deg;
        float progress = std::fmod(start - angle + 720.0f, 360.0f);
        if (progress > EPSILON && progress < sweep - EPSILON) points.push_back({progress, corner});
    }
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.progress < b.progress; });
    points.push_back({sweep, Exit(origin, start - sweep)});
    auto first = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({At(rect, origin), At(uv, origin)});
    for (const Point& p : points) out.vertices.push_back({At(rect, p.at), At(uv, p.at)});
    for (std::uint32_t i = 1; i < points.size(); ++i) {
        for (std::uint32_t k : {0u, i, i + 1}) out.indices.push_back(first + k);
    }
}

void Filled(const Image& image, const Rect& rect, const Rect& uv, UiMesh& out) {
    float a = image.fillAmount();
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            out.AddQuad(Part(rect, 0.0f, 0.0f, a, 1.0f), Part(uv, 0.0f, 0.0f, a, 1.0f));
            break;
        case Image::FillMethod::Vertical:
            out.AddQuad(Part(rect, 0.0f, 0.0f, 1.0f, a), Part(uv, 0.0f, 0.0f, 1.0f, a));
            break;
        case Image::FillMethod::Radial90:
            Radial(rect, uv, {0.0f, 0.0f}, 90.0f, 90.0f * a, out);
            break;
        case Image::FillMethod::Radial180:
            Radial(rect, uv, {0.5f, 0.0f}, 180.0f, 180.0f * a, out);
            break;
        case Image::FillMethod::Radial360:
            Radial(rect, uv, {0.5f, 0.5f}, 90.0f, 360.0f * a, out);
            break;
    }
}
}  // namespace

void BuildImageMesh(const Image& image, const Rect& rect, UiMesh& out) {
    const Sprite* sprite = image.sprite.get();
    Rect uv = SpriteUv(sprite);
    switch (image.type) {
        case Image::Type::Sliced:
            if (sprite && sprite->border() != Vector4(0.0f)) {
                Sliced(rect, *sprite, uv, out);
                return;
            }
            break;
        case Image::Type::Tiled: {
            float tiles = sprite && sprite->rect().width > 0.0f && sprite->rect().height > 0.0f
                              ? std::ceil(rect.width / sprite->rect().width) *
                                    std::ceil(rect.height / sprite->rect().height)
                              : 0.0f;
            if (tiles > 0.0f && tiles <= MAX_TILES) {
                Tiled(rect, *sprite, uv, out);
                return;
            }
            break;
        }
        case Image::Type::Filled:
            Filled(image, image.preserveAspect ? FitAspect(rect, sprite) : rect, uv, out);
            return;
        case Image::Type::Simple:
            break;
    }
    out.AddQuad(image.preserveAspect ? FitAspect(rect, sprite) : rect, uv);
}

}  // namespace engine
