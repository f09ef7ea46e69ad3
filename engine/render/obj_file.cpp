/*
 * Turns OBJ text into one mesh. ParseObj reads line by line, splitting words with NextWord and
 * collecting positions, texture coordinates and normals as they come; a face's corners then look
 * them up by index, and each distinct combination becomes one output vertex. The mesh is written
 * only after the whole text has parsed, so a failure leaves it as it was. ReadObjFile loads the
 * text and adds the path to parse errors.
 */
#include "engine/render/obj_file.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/platform/files.hpp"

namespace engine {

namespace {

// Takes the next word off the front of `line`, or returns an empty one when only blanks are left.
// Carriage returns count as blanks, so lines ending in \r\n read the same.
std::string_view NextWord(std::string_view& line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    std::size_t end = line.find_first_of(" \t\r", start);
    std::string_view word =
        line.substr(start, end == std::string_view::npos ? line.size() - start : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return word;
}

std::optional<float> ToFloat(std::string_view word) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "1.5x" fails; from_chars accepts "inf" and "nan", which
    // isfinite then turns away.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads `count` numbers; more may follow (a weight, a third texture coordinate) and are ignored.
bool Numbers(std::string_view rest, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        std::optional<float> value = ToFloat(NextWord(rest));
        if (!value) return false;
        out[i] = *value;
    }
    return true;
}

// A 1-based index, or a negative one counting back from the end; -1 when absent, nothing
// when it names no element.
std::optional<int> Index(std::string_view word, std::size_t size, bool required) {
    if (word.empty()) {
        if (required) return std::nullopt;
        return -1;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value == 0) return std::nullopt;
    // With 8 elements, 1 gives 0 and 8 gives 7, while -1 gives 7 and -8 gives 0; 9 and -9 fall
    // outside and are refused. The size is that of the elements read so far, so a face can't name
    // one that comes later.
    long long index = value > 0 ? value - 1 : static_cast<long long>(size) + value;
    if (index < 0 || index >= static_cast<long long>(size)) return std::nullopt;
    return static_cast<int>(index);
}

}  // namespace

bool ParseObj(std::string_view text, Mesh& mesh, std::string& error) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    std::vector<Vector3> outPositions;
    std::vector<Vector2> outUVs;
    std::vector<Vector3> outNormals;
    std::vector<int> triangles;
    // Maps a position, texture coordinate and normal index to the output vertex made for them.
    // Corners that agree on all three share a vertex; a cube with flat normals turns 8 positions
    // into 24 vertices.
    std::map<std::tuple<int, int, int>, int> corners;
    bool anyUV = false;
    bool anyNormal = false;
    bool allNormals = true;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string_view keyword = NextWord(line);
        float n[3];
        if (keyword == "v") {
            if (!Numbers(line, 3, n)) return fail("a vertex needs three numbers");
            positions.push_back({-n[0], n[1], n[2]});
        } else if (keyword == "vt") {
            if (!Numbers(line, 2, n)) return fail("a texture coordinate needs two numbers");
            uvs.push_back({n[0], n[1]});
        } else if (keyword == "vn") {
            if (!Numbers(line, 3, n)) return fail("a normal needs three numbers");
            normals.push_back(math::Normalize(Vector3(-n[0], n[1], n[2])));
        } else if (keyword == "f") {
            std::vector<int> face;
            for (std::string_view corner = NextWord(line); !corner.empty(); corner = NextWord(line)) {
                std::size_t slash1 = corner.find('/');
                std::size_t slash2 = slash1 == std::string_view::npos ? slash1 : corner.find('/', slash1 + 1);
                std::string_view vWord = corner.substr(0, slash1);
                std::string_view tWord, nWord;
                // "7/2/3" has slashes at 1 and 3, so the middle word is one character from 2. In
                // "7//3" it is empty and reads as absent; in "7/2" slash2 is npos and the huge
                // length is cut at the corner's end.
                if (slash1 != std::string_view::npos) tWord = corner.substr(slash1 + 1, slash2 - slash1 - 1);
                if (slash2 != std::string_view::npos) nWord = corner.substr(slash2 + 1);
                std::optional<int> v = Index(vWord, positions.size(), true);
                std::optional<int> t = Index(tWord, uvs.size(), false);
                std::optional<int> nn = Index(nWord, normals.size(), false);
                if (!v || !t || !nn)
                    return fail("face corner \"" + std::string(corner) + "\" names no vertex");
                auto key = std::tuple{*v, *t, *nn};
                auto [it, added] = corners.emplace(key, static_cast<int>(outPositions.size()));
                if (added) {
                    outPositions.push_back(positions[static_cast<std::size_t>(*v)]);
                    // Absent entries get a zero so that the three output lists stay the same
                    // length; the flags decide later whether a list is used.
                    outUVs.push_back(*t >= 0 ? uvs[static_cast<std::size_t>(*t)] : Vector2(0.0f));
                    outNormals.push_back(*nn >= 0 ? normals[static_cast<std::size_t>(*nn)] : Vector3(0.0f));
                    anyUV = anyUV || *t >= 0;
                    anyNormal = anyNormal || *nn >= 0;
                    allNormals = allNormals && *nn >= 0;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail("a face needs three corners or more");
            // Cuts the polygon into a fan around its first corner: a four-sided face gives corners
            // 0, 2, 1 and 0, 3, 2.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                // Mirroring turns the winding over; reversing the corners turns it back.
                triangles.insert(triangles.end(), {face[0], face[i + 1], face[i]});
            }
        }
        // Objects, groups, smoothing groups and materials don't change the one mesh.
    }
    if (triangles.empty()) {
        error = "the file has no faces";
        return false;
    }
    mesh.Clear();
    mesh.SetVertices(std::move(outPositions));
    if (anyUV) mesh.SetUVs(std::move(outUVs));
    mesh.SetTriangles(std::move(triangles));
    // One corner without a normal is enough to have all of them computed, as its zero placeholder
    // has no direction. That needs the triangles, which are therefore set first.
    if (anyNormal && allNormals) {
        mesh.SetNormals(std::move(outNormals));
    } else {
        mesh.RecalculateNormals();
    }
    return true;
}

bool ReadObjFile(const std::filesystem::path& path, Mesh& mesh, std::string& error) {
    std::optional<std::string> text = platform::ReadAllText(path, &error);
    if (!text) return false;
    if (!ParseObj(*text, mesh, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
