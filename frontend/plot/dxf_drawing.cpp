#include "frontend/plot/dxf_drawing.h"

#include "frontend/model/input_limits.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace wysk {

namespace {

// The longest line a read takes in one piece, as fgets with a 2048-byte buffer.
constexpr std::size_t kLineLimit = 2047;

// Reads the text line by line as a C stream does.
class LineSource {
public:
    explicit LineSource(std::string_view text) : text_(text) {}

    // The next line, its line end included; nothing at the end of the text.
    std::optional<std::string_view> next() {
        if (text_.empty()) {
            return std::nullopt;
        }
        std::size_t length = std::min(text_.size(), kLineLimit);
        const std::size_t end = text_.substr(0, length).find('\n');
        if (end != std::string_view::npos) {
            length = end + 1;
        }
        const std::string_view line = text_.substr(0, length);
        text_.remove_prefix(length);
        return line;
    }

private:
    std::string_view text_;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// The group code as "%3d" reads it: blanks skipped, then a number of at
// most three characters (sign included). A line without one gives -1, a
// code no rule reads.
int groupCode(std::string_view line) {
    std::string_view field = skipBlanks(line).substr(0, 3);
    const bool plus = !field.empty() && field.front() == '+';
    if (plus) {
        field.remove_prefix(1);
    }
    int code = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), code);
    return error == std::errc() && end != field.data() ? code : -1;
}

// The value as "%f" reads it into target: blanks skipped, a decimal number;
// a value without a number leaves target as it was.
void readFloat(std::string_view value, float& target) {
    value = skipBlanks(value);
    if (value.size() > 1 && value.front() == '+' && value[1] != '-') {
        value.remove_prefix(1);
    }
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error == std::errc() && end != value.data()) {
        target = parsed;
    }
}

void readInt(std::string_view value, int& target) {
    value = skipBlanks(value);
    int parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error == std::errc() && end != value.data()) {
        target = parsed;
    }
}

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Polyline flags (group 70).
constexpr int kClosed = 1;
// Vertex flags: a spline's frame control point, a polyface mesh vertex and
// a face record of one; frame points and face records are no positions on
// the line.
constexpr int kSplineFrameVertex = 16;
constexpr int kPolyfaceVertex = 64;
constexpr int kFaceRecord = 128;

struct Group {
    int code = -1;
    std::string_view value;
};

// The entity rules of the ENTITIES sections, applied group by group.
class EntityReader {
public:
    explicit EntityReader(DxfDrawing& drawing) : drawing_(drawing) {}

    void coordinate(const Group& group) {
        switch (group.code) {
        case 10:
            readFloat(group.value, x0_);
            if (inLightPolyline()) {
                vertices_.push_back({x0_, y0_});
            }
            break;
        case 20:
            readFloat(group.value, y0_);
            if (inLightPolyline() && !vertices_.empty()) {
                vertices_.back().y = y0_;
            }
            break;
        case 11:
            readFloat(group.value, x1_);
            break;
        case 21:
            readFloat(group.value, y1_);
            break;
        case 70:
            readInt(group.value, flags_);
            break;
        default:
            break;
        }
    }

    // A code-0 group ends the entity collected so far; what it then starts
    // is the caller's to decide (EOF, ENDSEC or the next entity's type).
    void endEntity() {
        if (contains(type_, "SEQEND")) {
            endSequence();
        } else if (contains(type_, "VERTEX")) {
            addVertex();
        } else if (contains(type_, "LWPOLYLINE")) {
            endSequence();
            addPolyline(vertices_, (flags_ & kClosed) != 0);
        } else if (contains(type_, "POLYLINE")) {
            endSequence();
            inSequence_ = true;
            sequenceClosed_ = (flags_ & kClosed) != 0;
        } else if (contains(type_, "LINE")) {
            endSequence();
            add(DxfKind::Line, {{x0_, y0_}, {x1_, y1_}});
        } else if (contains(type_, "POINT")) {
            endSequence();
            add(DxfKind::Point, {{x0_, y0_}});
        } else {
            endSequence();
        }
        type_ = {};
    }

    void startEntity(std::string_view type) {
        type_ = type;
        flags_ = 0;
        if (inLightPolyline()) {
            vertices_.clear();
        }
    }

    // The section ends: a polyline still waiting for its SEQEND is drawn.
    void endSection() { endSequence(); }

private:
    bool inLightPolyline() const { return contains(type_, "LWPOLYLINE"); }

    void addVertex() {
        if (!inSequence_) {
            return;
        }
        const bool framePoint = (flags_ & kSplineFrameVertex) != 0;
        const bool faceRecord = (flags_ & kFaceRecord) != 0 && (flags_ & kPolyfaceVertex) == 0;
        if (!framePoint && !faceRecord) {
            sequence_.push_back({x0_, y0_});
        }
    }

    void endSequence() {
        if (inSequence_) {
            addPolyline(sequence_, sequenceClosed_);
        }
        inSequence_ = false;
        sequence_.clear();
    }

    void addPolyline(const std::vector<DxfPoint>& points, bool closed) {
        if (points.empty() || !roomFor(points.size())) {
            return;
        }
        drawing_.entities.push_back(
            {DxfKind::Polyline, drawing_.vertices.size(), points.size(), closed});
        drawing_.vertices.insert(drawing_.vertices.end(), points.begin(), points.end());
    }

    void add(DxfKind kind, std::initializer_list<DxfPoint> points) {
        if (!roomFor(points.size())) {
            return;
        }
        drawing_.entities.push_back({kind, drawing_.vertices.size(), points.size(), false});
        drawing_.vertices.insert(drawing_.vertices.end(), points);
    }

    // One more entity of count vertices stays within the limits; once one
    // does not, the drawing is cut short there.
    bool roomFor(std::size_t count) {
        drawing_.cutShort = drawing_.cutShort || drawing_.entities.size() >= kMaxDxfEntities ||
                            count > kMaxDxfVertices - drawing_.vertices.size();
        return !drawing_.cutShort;
    }

    DxfDrawing& drawing_;
    // Carried over from entity to entity.
    float x0_ = 0.0f;
    float y0_ = 0.0f;
    float x1_ = 0.0f;
    float y1_ = 0.0f;
    std::string_view type_;
    int flags_ = 0;
    // The vertices of the LWPOLYLINE being read.
    std::vector<DxfPoint> vertices_;
    // The POLYLINE whose VERTEX entities are being read.
    bool inSequence_ = false;
    bool sequenceClosed_ = false;
    std::vector<DxfPoint> sequence_;
};

class GroupReader {
public:
    explicit GroupReader(std::string_view text) : lines_(text) {}

    // The next group; nothing when the text ends inside or before it.
    std::optional<Group> next() {
        const auto code = lines_.next();
        if (!code) {
            return std::nullopt;
        }
        const auto value = lines_.next();
        if (!value) {
            return std::nullopt;
        }
        return Group{groupCode(*code), *value};
    }

private:
    LineSource lines_;
};

enum class SectionEnd { EndOfSection, EndOfDrawing };

SectionEnd readEntities(GroupReader& groups, EntityReader& entities) {
    while (const auto group = groups.next()) {
        if (group->code != 0) {
            entities.coordinate(*group);
            continue;
        }
        entities.endEntity();
        if (contains(group->value, "EOF")) {
            entities.endSection();
            return SectionEnd::EndOfDrawing;
        }
        if (contains(group->value, "ENDSEC")) {
            entities.endSection();
            return SectionEnd::EndOfSection;
        }
        entities.startEntity(group->value);
    }
    return SectionEnd::EndOfDrawing;
}

} // namespace

DxfDrawing parseDxf(std::string_view text) {
    DxfDrawing drawing;
    GroupReader groups(text);
    EntityReader entities(drawing);
    while (const auto group = groups.next()) {
        if (group->code != 0) {
            continue;
        }
        if (contains(group->value, "EOF")) {
            break;
        }
        if (!contains(group->value, "SECTION")) {
            continue;
        }
        const auto name = groups.next();
        if (!name) {
            break;
        }
        if (name->code == 2 && contains(name->value, "ENTITIES") &&
            readEntities(groups, entities) == SectionEnd::EndOfDrawing) {
            break;
        }
    }
    return drawing;
}

std::string dxfCutShortMessage(const std::string& name) {
    return "The DXF file " + name + " holds more than " + std::to_string(kMaxDxfEntities) +
           " entities or " + std::to_string(kMaxDxfVertices) +
           " vertices; only those before the limit are drawn.";
}

std::vector<std::string> dxfFileCandidates(const std::string& name) {
    if (std::filesystem::path(name).filename().string().find('.') != std::string::npos) {
        return {name};
    }
    return {name + ".DXF", name + ".dxf"};
}

} // namespace wysk
