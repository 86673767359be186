/*
 * Turns the bytes of a JSON package into an ArtPackage, or into null and a reason.
 * `ArtReader::read` checks size and nesting, parses the text and gives the document to a Builder
 * made for that one package. The Builder indexes all symbol ids, then builds each symbol once,
 * finishing the symbols it uses first, so a clip can rely on its children being complete. Clips
 * have their keyframes expanded here into ready placements for every frame. A broken rule throws
 * Malformed from wherever it is found, and `read` turns that into the error text. Package-wide
 * totals and the current error prefix live in the Builder and are shared by all its methods.
 */
#include "platform/art/ArtReader.h"

#include "platform/art/ArtPackage.h"
#include "platform/art/PackagePath.h"
#include "platform/art/PngFile.h"
#include "platform/art/VectorPath.h"
#include "platform/display/MovieClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;
// Radians in one degree. Dividing an `atan2` result by it gives the degrees that KeyState holds.
constexpr double DEG = 3.14159265358979323846 / 180.0;

// Thrown by `Builder::fail` and caught in `ArtReader::read`, so the methods between them need no
// error returns.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The state of one child on one keyframe. Unset properties carry over from the previous keyframe.
struct KeyState {
    // Frames count from 1 here and throughout the package format; code that indexes a vector by
    // frame subtracts 1.
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0, alpha = 1;
    ColorTransform color;
    bool visible = true;
    bool tween = false;

    // Rotation is added to both skews: rotation 30 with skewX 10 and skewY 0 composes with the
    // angles 40 and 30.
    Matrix matrix() const {
        return Matrix::compose(x, y, scaleX, scaleY, skewX + rotation, skewY + rotation);
    }
};

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Blends the numeric properties by `t`, while `frame`, `visible` and `tween` stay as they are in
// `a`. Angles are blended as plain numbers and do not take the shorter way round: from rotation
// 350 to 10, the half-way value is 180, not 0.
KeyState between(const KeyState& a, const KeyState& b, double t) {
    KeyState s = a;
    s.x = lerp(a.x, b.x, t);
    s.y = lerp(a.y, b.y, t);
    s.scaleX = lerp(a.scaleX, b.scaleX, t);
    s.scaleY = lerp(a.scaleY, b.scaleY, t);
    s.rotation = lerp(a.rotation, b.rotation, t);
    s.skewX = lerp(a.skewX, b.skewX, t);
    s.skewY = lerp(a.skewY, b.skewY, t);
    s.alpha = lerp(a.alpha, b.alpha, t);
    auto& c = s.color;
    const auto &p = a.color, &q = b.color;
    c.redMultiplier = lerp(p.redMultiplier, q.redMultiplier, t);
    c.greenMultiplier = lerp(p.greenMultiplier, q.greenMultiplier, t);
    c.blueMultiplier = lerp(p.blueMultiplier, q.blueMultiplier, t);
    c.alphaMultiplier = lerp(p.alphaMultiplier, q.alphaMultiplier, t);
    c.redOffset = lerp(p.redOffset, q.redOffset, t);
    c.greenOffset = lerp(p.greenOffset, q.greenOffset, t);
    c.blueOffset = lerp(p.blueOffset, q.blueOffset, t);
    c.alphaOffset = lerp(p.alphaOffset, q.alphaOffset, t);
    return s;
}

// Good for one package: the totals and symbol maps are never reset. `_index` points into the
// document given to `build`, so that document must stay alive and unchanged until `build` returns.
class Builder {
public:
    Builder(const std::filesystem::path& file) : _folder(file.parent_path()) {}

    std::shared_ptr<ArtPackage> build(const Json& doc, const std::filesystem::path& file) {
        if (!doc.is_object())
            fail("the package is not a JSON object");
        allowKeys(doc, {"format", "version", "frameRate", "root", "exports", "symbols"});
        if (text(member(doc, "format"), "format", 64) != ArtReader::FORMAT)
            fail("the format is not \"" + std::string(ArtReader::FORMAT) + "\"");
        // Two checks in one: a version outside 1 to 1000 or not a whole number fails inside
        // `integer`, and any other version that differs from FORMAT_VERSION fails here.
        if (integer(member(doc, "version"), "version", 1, 1000) != ArtReader::FORMAT_VERSION)
            fail("version " + member(doc, "version").dump() + " is not supported");
        // Must be set before any symbol is built, because `clip` copies it into each timeline.
        _frameRate = doc.contains("frameRate")
                         ? number(doc["frameRate"], "frameRate", 1, ArtReader::MAX_FRAME_RATE)
                         : 60;

        const Json& symbols = member(doc, "symbols");
        if (!symbols.is_object())
            fail("\"symbols\" is not an object");
        if (symbols.size() > ArtReader::MAX_SYMBOLS)
            fail("too many symbols (" + std::to_string(symbols.size()) + ")");
        // Every id is indexed before the first symbol is built, so a definition may use a symbol
        // that is written further down.
        for (const auto& [id, value] : symbols.items()) {
            checkName(id, "a symbol id", false);
            _index.emplace(id, &value);
        }
        // Builds all symbols, also those that neither the root nor the exports reach, so an error
        // in an unused symbol still fails the package. A symbol already built on behalf of another
        // is simply found again.
        for (const auto& [id, value] : symbols.items())
            symbol(id, 0);

        std::string root = text(member(doc, "root"), "root", ArtReader::MAX_NAME_LENGTH);
        auto rootSymbol = _built.find(root);
        if (rootSymbol == _built.end())
            fail("the root symbol '" + root + "' is not defined");
        // `ArtPackage::createRoot` casts the root's instance to MovieClip, so a shape, bitmap or
        // text is refused as the root.
        if (rootSymbol->second->kind() != ArtSymbol::Kind::Clip)
            fail("the root symbol '" + root + "' is not a clip");

        std::vector<std::string> exports;
        if (doc.contains("exports")) {
            const Json& list = doc["exports"];
            if (!list.is_array() || list.size() > ArtReader::MAX_SYMBOLS)
                fail("\"exports\" is not a list of symbol ids");
            for (const auto& e : list) {
                std::string name = text(e, "an export", ArtReader::MAX_NAME_LENGTH);
                // Every symbol has been built by now, so an id that is not in `_built` is not
                // defined anywhere in the package.
                if (!_built.count(name))
                    fail("the exported symbol '" + name + "' is not defined");
                if (std::find(exports.begin(), exports.end(), name) != exports.end())
                    fail("the symbol '" + name + "' is exported twice");
                exports.push_back(name);
            }
        }
        // Copies the pointers into a map sorted by id; the symbols themselves stay shared with the
        // clips that use them.
        std::map<std::string, std::shared_ptr<const ArtSymbol>> all(_built.begin(), _built.end());
        return std::make_shared<ArtPackage>(file, _frameRate, std::move(all), root, std::move(exports));
    }

private:
    // Puts the symbol being built in front of the message, as in "symbol 'eye': type is not a
    // text". `_where` is empty while the package's own fields are read. Being noreturn, it can end
    // a method such as `makeSymbol` that has a return value.
    [[noreturn]] void fail(const std::string& what) const {
        throw Malformed(_where.empty() ? what : _where + ": " + what);
    }

    // Returns a reference into the document, not a copy. `_index` depends on this, since it keeps
    // addresses of values below "symbols".
    const Json& member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end())
            fail(std::string("\"") + key + "\" is missing");
        return *it;
    }

    // Refuses fields outside the list. Without this a misspelt optional field would go unnoticed
    // and its default would be used.
    void allowKeys(const Json& object, std::initializer_list<const char*> keys) const {
        for (const auto& [key, value] : object.items())
            if (std::none_of(keys.begin(), keys.end(), [&name = key](const char* k) { return name == k; }))
                fail("unknown field \"" + PackagePath::printable(key) + "\"");
    }

    // Takes whole and fractional numbers, with both ends of the range included. `isfinite` is
    // tested separately because NaN compares false with both limits and would pass them.
    double number(const Json& v, const std::string& what, double lo, double hi) const {
        if (!v.is_number())
            fail(what + " is not a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi)
            fail(what + " is out of range (" + v.dump() + ")");
        return d;
    }

    // Unsigned values are handled first and compared with `hi` before the cast:
    // 18446744073709551615 would otherwise turn into -1. `hi` must not be negative, since it is
    // cast to unsigned for that test. A number written with a fraction, even 2.0, is not a whole
    // number here.
    std::int64_t integer(const Json& v, const std::string& what, std::int64_t lo, std::int64_t hi) const {
        std::int64_t n = 0;
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > std::uint64_t(hi))
                fail(what + " is out of range (" + v.dump() + ")");
            n = std::int64_t(u);
        } else if (v.is_number_integer()) {
            n = v.get<std::int64_t>();
        } else {
            fail(what + " is not a whole number");
        }
        if (n < lo || n > hi)
            fail(what + " is out of range (" + v.dump() + ")");
        return n;
    }

    bool flag(const Json& v, const std::string& what) const {
        if (!v.is_boolean())
            fail(what + " is not true or false");
        return v.get<bool>();
    }

    // The length is counted in bytes of UTF-8, so a letter outside ASCII uses up more than one of
    // `maxLength`.
    std::string text(const Json& v, const std::string& what, std::size_t maxLength) const {
        if (!v.is_string())
            fail(what + " is not a text");
        const auto& s = v.get_ref<const std::string&>();
        if (s.size() > maxLength)
            fail(what + " is too long (" + std::to_string(s.size()) + " characters)");
        return s;
    }

    // A '/' is refused because paths of instance names use it as their separator. The characters
    // are read as unsigned so that the bytes of non-ASCII letters, 0x80 and above, are not taken
    // for negative values below 0x20.
    void checkName(const std::string& name, const std::string& what, bool mayBeEmpty) const {
        if (name.size() > ArtReader::MAX_NAME_LENGTH)
            fail(what + " is too long");
        if (name.empty() && !mayBeEmpty)
            fail(what + " is empty");
        for (unsigned char c : name)
            if (c < 0x20 || c == '/')
                fail(what + " '" + PackagePath::printable(name) + "' holds a control character or a '/'");
    }

    // Takes either text or a whole number: "#ff8000" and 16744448 give the same colour. The text
    // needs exactly six hex digits, which are checked before `stoul` so that it has nothing to
    // throw about.
    std::uint32_t color(const Json& v, const std::string& what) const {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                }))
                return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
            fail(what + " is not a colour \"#rrggbb\"");
        }
        return static_cast<std::uint32_t>(integer(v, what, 0, 0xffffff));
    }

    // A path from the package, resolved inside the package's folder.
    std::string resolveFile(const Json& v, const std::string& what) const {
        std::string relative = text(v, what, PackagePath::MAX_LENGTH);
        std::string reason;
        auto path = PackagePath::resolve(_folder, relative, reason);
        if (!path)
            fail(what + " '" + PackagePath::printable(relative) + "' is refused: " + reason);
        return path->string();
    }

    // Returns the finished symbol for an id, building it on first use. An id is either in
    // `_built`, in `_building` while its definition is being read further up the call stack, or in
    // neither. If a contains b and b contains a, the second request for a finds it in `_building`
    // and fails instead of recursing for ever.
    std::shared_ptr<const ArtSymbol> symbol(const std::string& id, int depth) {
        if (auto it = _built.find(id); it != _built.end())
            return it->second;
        auto json = _index.find(id);
        if (json == _index.end())
            fail("unknown symbol '" + PackagePath::printable(id) + "'");
        if (_building.count(id))
            fail("the symbol '" + id + "' contains itself");
        // Bounds the recursion of the reader itself. `build` starts each symbol at 0, and each
        // step into a child or a fill picture adds 1.
        if (depth > ArtReader::MAX_NESTING)
            fail("symbols nest more than " + std::to_string(ArtReader::MAX_NESTING) + " deep");
        _building.insert(id);
        // Building a child replaces the error prefix, so the old one is put back afterwards;
        // otherwise later errors in the parent would name the child. When `makeSymbol` throws,
        // nothing is restored, which does no harm because the error ends the whole build.
        std::string outer = _where;
        _where = "symbol '" + id + "'";
        auto built = makeSymbol(id, *json->second, depth);
        _where = outer;
        _building.erase(id);
        _built.emplace(id, built);
        return built;
    }

    // The type is read before the other fields are checked, because each type allows a different
    // set. `depth` goes to clips and to drawings, which can refer to other symbols; bitmaps and
    // texts cannot.
    std::shared_ptr<const ArtSymbol> makeSymbol(const std::string& id, const Json& def, int depth) {
        if (!def.is_object())
            fail("the definition is not an object");
        std::string type = text(member(def, "type"), "type", 16);
        if (type == "clip")
            return clip(id, def, depth);
        if (type == "shape") {
            allowKeys(def, {"type", "draw"});
            auto s = std::make_shared<ArtSymbol>(id, ArtSymbol::Kind::Shape);
            if (def.contains("draw"))
                draw(def["draw"], s->graphics, depth);
            return s;
        }
        if (type == "bitmap")
            return bitmap(id, def);
        if (type == "text")
            return textField(id, def);
        fail("unknown type \"" + PackagePath::printable(type) + "\"");
    }

    std::shared_ptr<const ArtSymbol> bitmap(const std::string& id, const Json& def) {
        allowKeys(def, {"type", "file", "width", "height", "smooth"});
        // Counted before the file is opened, so the limit also bounds how many picture files are
        // read.
        if (++_bitmaps > ArtReader::MAX_BITMAPS)
            fail("too many pictures");
        std::string path = resolveFile(member(def, "file"), "the picture file");
        std::string reason;
        auto data = PngFile::read(path, reason);
        if (!data)
            fail(reason);
        // Widened before multiplying, since a product of two picture sides can exceed 32 bits:
        // 100000 by 100000 is 10000000000. The total runs over all pictures of the package and is
        // tested after each one.
        _pixels += std::int64_t(data->width()) * data->height();
        if (_pixels > ArtReader::MAX_BITMAP_PIXELS)
            fail("the pictures of the package are too large together");
        auto s = std::make_shared<ArtSymbol>(id, ArtSymbol::Kind::Bitmap);
        s->bitmap = data;
        // The logical size falls back to the pixel size, separately for width and height. A 200 by
        // 100 picture with only "width": 100 is therefore shown 100 by 100, squeezed to half its
        // width.
        s->bitmapWidth = def.contains("width") ? number(def["width"], "width", 0, ArtReader::MAX_COORDINATE)
                                               : data->width();
        s->bitmapHeight = def.contains("height")
                              ? number(def["height"], "height", 0, ArtReader::MAX_COORDINATE)
                              : data->height();
        s->smooth = def.contains("smooth") && flag(def["smooth"], "smooth");
        // Shown at its logical size whatever its resolution, so SD and HD pictures lay out alike.
        s->graphics.beginBitmapFill(
            data, Matrix::scaling(s->bitmapWidth / data->width(), s->bitmapHeight / data->height()), false,
            s->smooth);
        // The rectangle has the logical size and the fill is scaled to match: a picture 400 pixels
        // wide with a width of 200 gets a scale of 0.5 and covers the rectangle exactly once.
        s->graphics.drawRect(0, 0, s->bitmapWidth, s->bitmapHeight);
        s->graphics.endFill();
        return s;
    }

    // Each field is written only when the definition has it, so a missing one keeps the default
    // that a new ArtSymbol's text settings start with.
    std::shared_ptr<const ArtSymbol> textField(const std::string& id, const Json& def) {
        allowKeys(def, {"type", "text", "font", "size", "color", "bold", "italic", "align", "width", "height",
                        "wordWrap", "multiline", "autoSize", "selectable", "leading", "letterSpacing"});
        auto s = std::make_shared<ArtSymbol>(id, ArtSymbol::Kind::Text);
        auto& t = s->text;
        if (def.contains("text"))
            t.text = text(def["text"], "text", ArtReader::MAX_TEXT_LENGTH);
        if (def.contains("font"))
            t.format.font = text(def["font"], "font", ArtReader::MAX_NAME_LENGTH);
        if (def.contains("size"))
            t.format.size = number(def["size"], "size", 1, ArtReader::MAX_FONT_SIZE);
        if (def.contains("color"))
            t.format.color = color(def["color"], "color");
        if (def.contains("bold"))
            t.format.bold = flag(def["bold"], "bold");
        if (def.contains("italic"))
            t.format.italic = flag(def["italic"], "italic");
        if (def.contains("leading"))
            t.format.leading = number(def["leading"], "leading", -1000, 1000);
        if (def.contains("letterSpacing"))
            t.format.letterSpacing = number(def["letterSpacing"], "letterSpacing", -1000, 1000);
        if (def.contains("align")) {
            static const std::map<std::string, TextFormat::Align> ALIGN = {
                {"left", TextFormat::Align::Left},
                {"center", TextFormat::Align::Center},
                {"right", TextFormat::Align::Right},
                {"justify", TextFormat::Align::Justify}};
            // The match is exact, so "Left" is refused just like an unknown word.
            auto a = ALIGN.find(text(def["align"], "align", 16));
            if (a == ALIGN.end())
                fail("align is not left, center, right or justify");
            t.format.align = a->second;
        }
        if (def.contains("autoSize")) {
            static const std::map<std::string, TextFieldAutoSize> AUTO = {
                {"none", TextFieldAutoSize::None},
                {"left", TextFieldAutoSize::Left},
                {"center", TextFieldAutoSize::Center},
                {"right", TextFieldAutoSize::Right}};
            auto a = AUTO.find(text(def["autoSize"], "autoSize", 16));
            if (a == AUTO.end())
                fail("autoSize is not none, left, center or right");
            t.autoSize = a->second;
        }
        if (def.contains("width"))
            t.width = number(def["width"], "width", 0, ArtReader::MAX_COORDINATE);
        if (def.contains("height"))
            t.height = number(def["height"], "height", 0, ArtReader::MAX_COORDINATE);
        if (def.contains("wordWrap"))
            t.wordWrap = flag(def["wordWrap"], "wordWrap");
        if (def.contains("multiline"))
            t.multiline = flag(def["multiline"], "multiline");
        if (def.contains("selectable"))
            t.selectable = flag(def["selectable"], "selectable");
        return s;
    }

    // Reads a list whose length lies between the two counts, each number within plus or minus
    // `limit`. Callers index the result directly, so the least count must cover every element they
    // read without asking; only "roundRect" allows a range, 5 to 6, and it tests the size.
    std::vector<double> numbers(const Json& v, const std::string& what, std::size_t minCount,
                                std::size_t maxCount, double limit) const {
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
            fail(what + " needs " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        std::vector<double> out;
        for (const auto& n : v)
            out.push_back(number(n, what, -limit, limit));
        return out;
    }

    // The six numbers are handed to Matrix in the order they are written, and scale parts and
    // offsets share the same limit.
    Matrix matrixOf(const Json& v, const std::string& what) const {
        auto m = numbers(v, what, 6, 6, ArtReader::MAX_COORDINATE);
        return {m[0], m[1], m[2], m[3], m[4], m[5]};
    }

    // Replays the commands into `g` in the order of the list. Each command is an object with
    // exactly one command name, whose value holds the main argument, plus the extra fields that
    // command allows. It serves shapes as well as a clip's own drawing.
    void draw(const Json& list, Graphics& g, int depth) {
        if (!list.is_array())
            fail("\"draw\" is not a list");
        if (list.size() > ArtReader::MAX_DRAW_COMMANDS)
            fail("too many drawing commands");
        static constexpr double C = ArtReader::MAX_COORDINATE;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& cmd = list[i];
            std::string where = "drawing command " + std::to_string(i + 1);
            if (!cmd.is_object())
                fail(where + " is not an object");
            static const std::initializer_list<const char*> OPS = {
                "fill",    "bitmapFill", "endFill",   "line",    "moveTo", "lineTo", "curveTo",
                "cubicTo", "rect",       "roundRect", "ellipse", "circle", "path"};
            std::string op;
            // Goes through all the names instead of stopping at the first hit, so that an object
            // with both "rect" and "circle" is refused and not half obeyed. The order of the
            // fields in the object does not matter.
            for (const char* o : OPS)
                if (cmd.contains(o)) {
                    if (!op.empty())
                        fail(where + " names two commands, \"" + op + "\" and \"" + o + "\"");
                    op = o;
                }
            if (op.empty())
                fail(where + " names no known command");
            // `cmd` is const, and `[]` on a const object requires the key to exist; the search
            // above has made sure of that. The optional fields below are tested with `contains`
            // for the same reason.
            const Json& arg = cmd[op];
            if (op == "fill") {
                allowKeys(cmd, {"fill", "alpha"});
                g.beginFill(color(arg, where + " colour"),
                            cmd.contains("alpha") ? number(cmd["alpha"], "alpha", 0, 1) : 1);
            } else if (op == "bitmapFill") {
                allowKeys(cmd, {"bitmapFill", "matrix", "repeat", "smooth"});
                // May build the picture's symbol right here if it has not been built yet. Naming
                // the symbol that is being drawn ends in the "contains itself" error.
                auto picture = symbol(text(arg, where + " picture", ArtReader::MAX_NAME_LENGTH), depth + 1);
                if (picture->kind() != ArtSymbol::Kind::Bitmap)
                    fail(where + ": '" + picture->id() + "' is not a bitmap");
                // The two defaults differ: without its field, "repeat" is on and "smooth" is off.
                g.beginBitmapFill(picture->bitmap,
                                  cmd.contains("matrix") ? matrixOf(cmd["matrix"], "matrix") : Matrix{},
                                  !cmd.contains("repeat") || flag(cmd["repeat"], "repeat"),
                                  cmd.contains("smooth") && flag(cmd["smooth"], "smooth"));
            } else if (op == "endFill") {
                allowKeys(cmd, {"endFill"});
                g.endFill();
            } else if (op == "line") {
                allowKeys(cmd, {"line", "color", "alpha"});
                double width = number(arg, where + " width", -1, 1000);
                // Any negative width calls `lineStyle` without arguments, while 0 is passed on as
                // a width. A missing colour means black and a missing alpha means 1.
                if (width < 0)
                    g.lineStyle();
                else
                    g.lineStyle(width, cmd.contains("color") ? color(cmd["color"], "color") : 0,
                                cmd.contains("alpha") ? number(cmd["alpha"], "alpha", 0, 1) : 1);
            } else if (op == "moveTo" || op == "lineTo") {
                allowKeys(cmd, {op.c_str()});
                auto p = numbers(arg, where, 2, 2, C);
                op == "moveTo" ? g.moveTo(p[0], p[1]) : g.lineTo(p[0], p[1]);
            } else if (op == "curveTo") {
                allowKeys(cmd, {"curveTo"});
                auto p = numbers(arg, where, 4, 4, C);
                g.curveTo(p[0], p[1], p[2], p[3]);
            } else if (op == "cubicTo") {
                allowKeys(cmd, {"cubicTo"});
                auto p = numbers(arg, where, 6, 6, C);
                g.cubicCurveTo(p[0], p[1], p[2], p[3], p[4], p[5]);
            } else if (op == "rect") {
                allowKeys(cmd, {"rect"});
                auto p = numbers(arg, where, 4, 4, C);
                g.drawRect(p[0], p[1], p[2], p[3]);
            } else if (op == "roundRect") {
                allowKeys(cmd, {"roundRect"});
                auto p = numbers(arg, where, 5, 6, C);
                // The sixth number is optional, and -1 is passed in its place when the list has
                // five.
                g.drawRoundRect(p[0], p[1], p[2], p[3], p[4], p.size() > 5 ? p[5] : -1);
            } else if (op == "ellipse") {
                allowKeys(cmd, {"ellipse"});
                auto p = numbers(arg, where, 4, 4, C);
                g.drawEllipse(p[0], p[1], p[2], p[3]);
            } else if (op == "circle") {
                allowKeys(cmd, {"circle"});
                auto p = numbers(arg, where, 3, 3, C);
                g.drawCircle(p[0], p[1], p[2]);
            } else if (op == "path") {
                allowKeys(cmd, {"path"});
                std::string reason;
                if (!VectorPath::append(text(arg, where, ArtReader::MAX_PATH_TEXT), g, reason))
                    fail(where + ": " + reason);
            }
        }
    }

    // Takes the state to start from by value and changes only what `k` mentions, which is how
    // properties carry over between keyframes. The order of the steps settles conflicts: the
    // matrix comes first, then single fields override parts of it. `frame` is not read here; the
    // caller sets it.
    KeyState readKey(const Json& k, KeyState s, const std::string& where) const {
        static constexpr double C = ArtReader::MAX_COORDINATE, S = ArtReader::MAX_SCALE,
                                A = ArtReader::MAX_ANGLE;
        // Tweening does not carry over, so each keyframe that should move towards the next one has
        // to say so.
        s.tween = false;
        if (k.contains("matrix")) {
            Matrix m = matrixOf(k["matrix"], where + " matrix");
            s.x = m.tx;
            s.y = m.ty;
            // Splits the matrix into parts that can be tweened. For [0, 2, -2, 0, 10, 5] both
            // scales are 2 and both skews 90, which is a quarter turn at double size, placed at
            // 10, 5. The scales come out as lengths and are never negative, so a mirrored matrix
            // such as [-1, 0, 0, 1, 0, 0] gives scaleX 1 with skewY 180.
            s.scaleX = std::hypot(m.a, m.b);
            s.scaleY = std::hypot(m.c, m.d);
            // The whole turn ends up in the two skews. A rotation carried over from the previous
            // keyframe would be added to them again in `KeyState::matrix`.
            s.rotation = 0;
            // An axis scaled to 0 has no direction to measure. skewY then becomes 0, and skewX
            // copies skewY, which keeps the axes square to each other; skewY must therefore be
            // worked out first.
            s.skewY = s.scaleX == 0 ? 0 : std::atan2(m.b, m.a) / DEG;
            s.skewX = s.scaleY == 0 ? s.skewY : std::atan2(-m.c, m.d) / DEG;
        }
        auto set = [&](const char* key, double& field, double limit) {
            if (k.contains(key))
                field = number(k[key], where + " " + key, -limit, limit);
        };
        set("x", s.x, C);
        set("y", s.y, C);
        // Read before scaleX and scaleY, so that they can override one side: "scale": 2 with
        // "scaleY": 3 gives 2 and 3.
        if (k.contains("scale"))
            s.scaleX = s.scaleY = number(k["scale"], where + " scale", -S, S);
        set("scaleX", s.scaleX, S);
        set("scaleY", s.scaleY, S);
        set("rotation", s.rotation, A);
        set("skewX", s.skewX, A);
        set("skewY", s.skewY, A);
        // Held within plus or minus MAX_SCALE, not within 0 to 1.
        if (k.contains("alpha"))
            s.alpha = number(k["alpha"], where + " alpha", -S, S);
        if (k.contains("visible"))
            s.visible = flag(k["visible"], where + " visible");
        // A tint replaces the whole colour transform. When the keyframe also has "color", that is
        // applied after it and wins.
        if (k.contains("tint"))
            s.color = ColorTransform::tint(color(k["tint"], where + " tint"));
        if (k.contains("color")) {
            const Json& c = k["color"];
            if (!c.is_object())
                fail(where + " color is not an object");
            allowKeys(c, {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                          "redOffset", "greenOffset", "blueOffset", "alphaOffset"});
            // Starts from a default transform, not from the carried one. If the keyframe before
            // had redOffset 50 and this one gives only greenOffset 20, the red offset goes back to
            // its default. A keyframe with neither "tint" nor "color" keeps the carried transform.
            ColorTransform t;
            auto part = [&](const char* key, double& field, double limit) {
                if (c.contains(key))
                    field = number(c[key], where + " " + key, -limit, limit);
            };
            part("redMultiplier", t.redMultiplier, S);
            part("greenMultiplier", t.greenMultiplier, S);
            part("blueMultiplier", t.blueMultiplier, S);
            part("alphaMultiplier", t.alphaMultiplier, S);
            part("redOffset", t.redOffset, 255);
            part("greenOffset", t.greenOffset, 255);
            part("blueOffset", t.blueOffset, 255);
            part("alphaOffset", t.alphaOffset, 255);
            s.color = t;
        }
        if (k.contains("tween")) {
            std::string tween = text(k["tween"], where + " tween", 16);
            if (tween != "linear" && tween != "none")
                fail(where + " tween is not \"linear\" or \"none\"");
            s.tween = tween == "linear";
        }
        return s;
    }

    // One entry of a clip's "children" list after checking. `from` and `to` are both included and
    // satisfy 1 <= from <= to <= frames. `mask` names another child, or is empty for none. `keys`
    // holds at least one state, and their frames strictly increase within `from` to `to`; the
    // expansion in `clip` relies on all of this.
    struct Track {
        std::string name;
        std::shared_ptr<const ArtSymbol> symbol;
        int from, to;
        std::string mask;
        std::vector<KeyState> keys;
    };

    // Builds a clip in stages that depend on each other: the frame count bounds labels, children
    // and sounds; the tracks must all be known before masks are matched and objects counted; and
    // only when those checks have passed are the keyframes expanded.
    std::shared_ptr<const ArtSymbol> clip(const std::string& id, const Json& def, int depth) {
        allowKeys(def, {"type", "frames", "labels", "children", "sounds", "draw"});
        auto s = std::make_shared<ArtSymbol>(id, ArtSymbol::Kind::Clip);
        int frames =
            def.contains("frames") ? int(integer(def["frames"], "frames", 1, ArtReader::MAX_FRAMES)) : 1;
        // Added up over all clips and tested before the vectors below are sized by the frame
        // count.
        _frames += std::size_t(frames);
        if (_frames > ArtReader::MAX_TOTAL_FRAMES)
            fail("the clips of the package have too many frames together");
        auto timeline = std::make_shared<TimelineData>();
        timeline->frameRate = _frameRate;

        // This drawing belongs to the clip itself and is stored once, unlike the children, which
        // are placed frame by frame.
        if (def.contains("draw"))
            draw(def["draw"], s->graphics, depth);

        if (def.contains("labels")) {
            const Json& labels = def["labels"];
            if (!labels.is_object())
                fail("\"labels\" is not an object of label names and frames");
            if (labels.size() > ArtReader::MAX_LABELS)
                fail("too many labels");
            // Labels may point at frames 1 to `frames`, and several may share one. They are sorted
            // by frame afterwards, so the order in the package matters only among labels of the
            // same frame.
            for (const auto& [name, frame] : labels.items()) {
                checkName(name, "a label", false);
                timeline->labels.push_back(
                    {name, int(integer(frame, "the frame of label '" + name + "'", 1, frames))});
            }
            // Labels sharing a frame keep the order they are written in.
            std::stable_sort(timeline->labels.begin(), timeline->labels.end(),
                             [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        }

        // All children are read before any mask is looked up, so a mask may be written after the
        // child that uses it.
        std::vector<Track> tracks;
        if (def.contains("children")) {
            const Json& children = def["children"];
            if (!children.is_array())
                fail("\"children\" is not a list");
            if (children.size() > ArtReader::MAX_CHILDREN)
                fail("too many children");
            for (std::size_t i = 0; i < children.size(); ++i)
                tracks.push_back(track(children[i], i, frames, depth));
        }

        // The name has to belong to some child of this clip, though that child need not be there
        // on every frame the masked one covers.
        for (const auto& tr : tracks)
            if (!tr.mask.empty() &&
                std::none_of(tracks.begin(), tracks.end(), [&](const Track& o) { return o.name == tr.mask; }))
                fail("the mask '" + tr.mask + "' of '" + tr.name + "' is not a child of the clip");

        // One slot per frame, with frame 1 at index 0. An empty optional means no sound, which is
        // also how a second sound on the same frame is noticed.
        std::vector<std::optional<FrameSound>> sounds(static_cast<std::size_t>(frames));
        if (def.contains("sounds")) {
            const Json& list = def["sounds"];
            if (!list.is_array() || list.size() > ArtReader::MAX_SOUNDS)
                fail("\"sounds\" is not a list of frame sounds");
            for (const auto& snd : list) {
                if (!snd.is_object())
                    fail("a frame sound is not an object");
                allowKeys(snd, {"frame", "file", "loops"});
                int frame = int(integer(member(snd, "frame"), "the frame of a sound", 1, frames));
                if (sounds[std::size_t(frame - 1)])
                    fail("frame " + std::to_string(frame) + " has two sounds");
                FrameSound fs;
                fs.path = resolveFile(member(snd, "file"), "the sound file");
                fs.loops =
                    snd.contains("loops") ? int(integer(snd["loops"], "loops", 0, ArtReader::MAX_LOOPS)) : 0;
                sounds[std::size_t(frame - 1)] = fs;
            }
        }

        // A mask is the first child of its name placed on the frame.
        std::map<std::string, std::vector<int>> maskKeys;
        // Works out, once for each mask name, which child serves as the mask on each frame: its
        // place in the list counted from 1, or 0 for none. If the second child and the fifth are
        // both called "hole", on frames 1 to 5 and 4 to 10, frames 1 to 5 get 2 and frames 6 to 10
        // get 5.
        for (const auto& tr : tracks)
            if (!tr.mask.empty() && !maskKeys.count(tr.mask)) {
                auto& keys = maskKeys[tr.mask];
                keys.assign(std::size_t(frames), 0);
                for (std::size_t m = 0; m < tracks.size(); ++m)
                    if (tracks[m].name == tr.mask)
                        for (int f = tracks[m].from; f <= tracks[m].to; ++f)
                            if (keys[std::size_t(f - 1)] == 0)
                                keys[std::size_t(f - 1)] = int(m) + 1;
            }

        // An instance holds at most this many objects at once (whatever frame its clips stand on), so a
        // small file cannot ask for an explosion of nested instances.
        std::vector<std::size_t> perFrame(std::size_t(frames), 0);
        // Sums the objects of the children present on each frame. The sum is capped at one above
        // the limit, which is enough to show that it was exceeded and keeps it from growing
        // further.
        for (const auto& tr : tracks)
            for (int f = tr.from; f <= tr.to; ++f)
                perFrame[std::size_t(f - 1)] = std::min(perFrame[std::size_t(f - 1)] + tr.symbol->objects,
                                                        ArtReader::MAX_INSTANCE_OBJECTS + 1);
        // The busiest frame counts, plus 1 for the clip itself. Children of 4 and 6 objects give
        // 11 when they share a frame, but 7 when they never meet. The children's own totals are
        // final because they were built first, and `perFrame` is not empty because a clip has at
        // least one frame.
        s->objects = 1 + *std::max_element(perFrame.begin(), perFrame.end());
        if (s->objects > ArtReader::MAX_INSTANCE_OBJECTS)
            fail("an instance would hold more than " + std::to_string(ArtReader::MAX_INSTANCE_OBJECTS) +
                 " objects");

        // Expand the keyframes into one placement per child per frame.
        timeline->frames.resize(std::size_t(frames));
        for (std::size_t f = 0; f < timeline->frames.size(); ++f)
            timeline->frames[f].sound = sounds[f];
        // Going child by child puts the placements of each frame in the order of the "children"
        // list, which matches their depth.
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            const Track& tr = tracks[t];
            // Holds its own shared pointer to the symbol, so the placements keep the symbol alive
            // and can ask it for an instance at any later time.
            auto create = [sym = tr.symbol] { return sym->create(); };
            std::size_t k = 0;
            for (int f = tr.from; f <= tr.to; ++f) {
                // Moves to the last keyframe at or before `f`. `k` can run on from frame to frame
                // because `f` only grows. Frames ahead of the first keyframe use the first
                // keyframe's state.
                while (k + 1 < tr.keys.size() && tr.keys[k + 1].frame <= f)
                    ++k;
                KeyState state = tr.keys[k];
                // With linear keyframes x = 0 on frame 1 and x = 100 on frame 5, frame 3 gets t =
                // 2 / 4 and x = 50. The last keyframe has nothing to move towards and just holds.
                // Testing `f > state.frame` keeps t from being negative ahead of the first
                // keyframe, and the divisor is above 0 because keyframe frames strictly increase.
                if (state.tween && k + 1 < tr.keys.size() && f > state.frame)
                    state = between(tr.keys[k], tr.keys[k + 1],
                                    double(f - state.frame) / double(tr.keys[k + 1].frame - state.frame));
                FramePlacement p;
                // The same on every frame of the child and unique among the children of the clip.
                // Counting from 1 leaves 0 free to mean "no mask" in `maskKey`, which uses the
                // same numbering.
                p.instanceKey = int(t) + 1;
                p.depth = int(t);
                p.name = tr.name;
                p.create = create;
                p.matrix = state.matrix();
                p.alpha = state.alpha;
                p.colorTransform = state.color;
                p.visible = state.visible;
                // The entry exists for every mask name in use, since the loop above filled it. The
                // key is 0 on frames where the mask is not placed.
                if (!tr.mask.empty())
                    p.maskKey = maskKeys[tr.mask][std::size_t(f - 1)];
                timeline->frames[std::size_t(f - 1)].placements.push_back(std::move(p));
            }
        }
        s->timeline = timeline;
        return s;
    }

    // Reads one child of a clip and builds its symbol if needed. `index` serves the messages,
    // which count from 1 and add the name once it is known: "child 2 'eye' ...".
    Track track(const Json& def, std::size_t index, int frames, int depth) {
        std::string where = "child " + std::to_string(index + 1);
        if (!def.is_object())
            fail(where + " is not an object");
        static const std::initializer_list<const char*> KEY_FIELDS = {
            "x",     "y",      "scale", "scaleX",  "scaleY", "rotation", "skewX",
            "skewY", "matrix", "alpha", "visible", "tint",   "color"};
        Track tr;
        if (def.contains("name")) {
            tr.name = text(def["name"], where + " name", ArtReader::MAX_NAME_LENGTH);
            checkName(tr.name, where + " name", true);
            where += " '" + tr.name + "'";
        }
        // Checked by hand and not with `allowKeys`, because the message should name the child.
        // "frame" and "tween" are not accepted here, as they belong to entries of "keys".
        for (const auto& [key, value] : def.items()) {
            bool known = key == "name" || key == "symbol" || key == "from" || key == "to" || key == "mask" ||
                         key == "keys" ||
                         std::any_of(KEY_FIELDS.begin(), KEY_FIELDS.end(),
                                     [&name = key](const char* k) { return name == k; });
            if (!known)
                fail(where + ": unknown field \"" + PackagePath::printable(key) + "\"");
        }
        tr.symbol =
            symbol(text(member(def, "symbol"), where + " symbol", ArtReader::MAX_NAME_LENGTH), depth + 1);
        tr.from = def.contains("from") ? int(integer(def["from"], where + " from", 1, frames)) : 1;
        // Uses `from` as the lowest value allowed, so the span has at least one frame and the
        // count added below is at least 1.
        tr.to = def.contains("to") ? int(integer(def["to"], where + " to", tr.from, frames)) : frames;
        // Counts one placement for each frame the child covers, over all clips of the package,
        // before `clip` creates them. A child on frames 3 to 7 adds 5.
        _placements += std::size_t(tr.to - tr.from + 1);
        if (_placements > ArtReader::MAX_PLACEMENTS)
            fail("the package places too many children over its frames");
        if (def.contains("mask")) {
            tr.mask = text(def["mask"], where + " mask", ArtReader::MAX_NAME_LENGTH);
            // Compared by name, so another child that shares this one's name cannot serve as its
            // mask either. A mask that is present but empty is refused too; leaving the field out
            // means no mask.
            if (tr.mask.empty() || tr.mask == tr.name)
                fail(where + " cannot be its own mask");
        }
        // A child either lists keyframes or carries the properties itself as a single state.
        // Having both is refused, because nothing would say which one counts.
        if (def.contains("keys")) {
            for (const char* k : KEY_FIELDS)
                if (def.contains(k))
                    fail(where + " has both keyframes and the field \"" + k + "\"");
            const Json& keys = def["keys"];
            if (!keys.is_array() || keys.empty() || keys.size() > ArtReader::MAX_KEYFRAMES)
                fail(where + " keys is not a list of keyframes");
            // Lives outside the loop so that each keyframe starts from the one before it. With x =
            // 10 on the first and only y = 5 on the second, the second still has x = 10.
            KeyState state;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const Json& k = keys[i];
                std::string kw = where + " keyframe " + std::to_string(i + 1);
                if (!k.is_object())
                    fail(kw + " is not an object");
                for (const auto& [key, value] : k.items())
                    if (key != "frame" && key != "tween" &&
                        std::none_of(KEY_FIELDS.begin(), KEY_FIELDS.end(),
                                     [&name = key](const char* f) { return name == f; }))
                        fail(kw + ": unknown field \"" + PackagePath::printable(key) + "\"");
                // The first keyframe may leave its frame out and then starts where the child does.
                // For later ones 0 marks a missing frame, which cannot be confused with a real one
                // because frames start at 1.
                int frame = k.contains("frame") ? int(integer(k["frame"], kw + " frame", tr.from, tr.to))
                                                : (i == 0 ? tr.from : 0);
                if (frame == 0)
                    fail(kw + " has no frame");
                // Equal frames are refused as well as backward ones: the tween in `clip` divides
                // by the distance between two keyframes.
                if (!tr.keys.empty() && frame <= tr.keys.back().frame)
                    fail(kw + " does not come after the keyframe before it");
                state = readKey(k, state, kw);
                // Set after `readKey`, whose result still holds the frame of the keyframe before.
                state.frame = frame;
                tr.keys.push_back(state);
            }
        } else {
            // The child's definition itself is read as the only keyframe. It sits on `from`, and
            // with no keyframe after it the state holds for the child's whole span.
            KeyState state = readKey(def, KeyState{}, where);
            state.frame = tr.from;
            tr.keys.push_back(state);
        }
        return tr;
    }

    std::filesystem::path _folder;
    double _frameRate = 60;
    // Definitions by id, pointing into the parsed document that `ArtReader::read` keeps until
    // `build` has returned.
    std::unordered_map<std::string, const Json*> _index;
    std::unordered_map<std::string, std::shared_ptr<const ArtSymbol>> _built;
    // Ids whose definitions are being read right now, from the outermost symbol to the innermost.
    // An id leaves the set just before it enters `_built`.
    std::set<std::string> _building;
    std::string _where;
    // Running totals over the whole package, so that many small symbols cannot add up to what one
    // large symbol would be refused for.
    std::size_t _frames = 0, _placements = 0, _bitmaps = 0;
    std::int64_t _pixels = 0;
};

} // namespace

// Finds how deeply brackets nest with one pass over the bytes and no recursion. It stops as soon
// as `limit` is passed, so the result is at most `limit` + 1 for a limit of 0 or more. The bytes
// {"a":[1,"]"]} give 2, because the bracket inside the string does not count.
int ArtReader::jsonDepth(std::span<const std::uint8_t> bytes, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (std::uint8_t c : bytes) {
        if (inString) {
            // A backslash covers just the next byte: in \" the quote stays part of the string,
            // while in \\" the second backslash is used up and the quote ends it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // A surplus closing bracket is ignored at depth 0, so the count does not go negative.
            // Whether the brackets match in kind is left to the parser.
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Does not let errors from parsing or building escape as exceptions: a null result comes with the
// reason in `error`, and a package is returned only once it is complete.
std::shared_ptr<ArtPackage> ArtReader::read(std::span<const std::uint8_t> bytes,
                                            const std::filesystem::path& file, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    // Tested here as well as in `ArtPackage::load`, because `ArtPackage::fromBytes` can be called
    // directly with bytes that did not come through `load`.
    if (bytes.size() > MAX_FILE_BYTES) {
        error = "the file is too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    // The JSON parser builds nested values recursively, so deep nesting is refused before parsing.
    if (jsonDepth(bytes, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        error = "the JSON nests more than " + std::to_string(MAX_JSON_DEPTH) + " deep";
        return nullptr;
    }
    try {
        // `doc` has to outlive the Builder's work, since the Builder keeps pointers into it. The
        // finished package holds its own copies and does not need it.
        Json doc = Json::parse(bytes.begin(), bytes.end());
        Builder builder(file);
        return builder.build(doc, file);
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
    } catch (const Malformed& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // Catches whatever else the work above throws, such as a type error from the JSON library
        // or a failed allocation. It must come last, because the two types above also derive from
        // `std::exception` and would end up here without their own wording.
        error = std::string("malformed package: ") + e.what();
    }
    return nullptr;
}

} // namespace platform
