#include "framework/TMComplexLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <string_view>

#include "engine/LabelTTF.h"
#include "framework/TMUtils.h"

namespace {

// How many markers the arguments fill: @1, @2, ... while the template holds each one.
unsigned int activeMarkers(const std::string& templ, size_t argumentCount) {
    const size_t limit = std::min<size_t>(argumentCount, TMComplexLabel::kMaxArguments);
    unsigned int k = 0;
    while (k < limit && templ.find("@" + std::to_string(k + 1)) != std::string::npos) ++k;
    return k;
}

// One pass: the inserted arguments are never read again.
std::string fillMarkers(const std::string& text, const std::vector<std::string>& args, unsigned int active) {
    if (active == 0 || text.find('@') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@' && i + 1 < text.size()) {
            if (active >= 10 && text.compare(i + 1, 2, "10") == 0) {
                out += args[9];
                i += 2;
                continue;
            }
            const char d = text[i + 1];
            if (d >= '1' && d <= '9' && static_cast<unsigned int>(d - '0') <= active) {
                out += args[static_cast<size_t>(d - '1')];
                i += 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

unsigned int markupSize(const std::string& digits) {
    const long v = std::strtol(digits.c_str(), nullptr, 10);
    return static_cast<unsigned int>(
        std::clamp<long>(v, TMComplexLabel::kMinMarkupSize, TMComplexLabel::kMaxMarkupSize));
}

// The first piece of the text that fits `room`, as TMCountStringCanDisplayInWidth counts
// it, measured on a window of the text around the line rather than on all of the rest: the
// count only reads prefixes, so a count short of the window's end is the count on the whole.
int fitsIn(std::string_view text, const ComplexLabelComponent& c, float room, float* used) {
    size_t window = 256;
    for (;;) {
        size_t end = std::min(text.size(), window);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        const std::string part(text.substr(0, end));
        const int fits =
            TMCountStringCanDisplayInWidth(part.c_str(), c.font.c_str(), static_cast<float>(c.size), room, used);
        if (end == text.size() || static_cast<size_t>(std::max(fits, 0)) < end) return fits;
        window = 2 * end;
    }
}

// Lays one piece between line feeds out from `remaining` on, one component per line.
void wrapPiece(std::vector<ComplexLabelComponent>& out, const ComplexLabelComponent& run, std::string_view piece,
               bool newLine, float width, float& remaining) {
    const auto size = static_cast<float>(run.size);
    size_t pos = 0;
    do {
        if (newLine) remaining = width;
        const std::string_view rest = piece.substr(pos);
        float used = 0.f;
        size_t fits = static_cast<size_t>(std::max(0, fitsIn(rest, run, remaining, &used)));
        const size_t length = rest.size();
        if (fits == 0 && length > 0 && remaining >= width) {
            // Not even one character fits a whole line (no width): keep the rest unwrapped
            // rather than splitting it for ever.
            fits = length;
            const std::string whole(rest);
            used = TMMeasureStringWidth(whole.c_str(), static_cast<unsigned int>(length), run.font.c_str(), size);
        } else if (fits >= length && length > 0) {
            // A run that fills the rest of the line exactly uses all of it.
            const std::string whole(rest);
            const float all =
                TMMeasureStringWidth(whole.c_str(), static_cast<unsigned int>(length), run.font.c_str(), size);
            if (all <= remaining) used = all;
        }
        fits = std::min(fits, length);
        ComplexLabelComponent line{
            std::string(rest.substr(0, fits)), run.font, run.size, run.color, run.style, width - remaining, newLine};
        out.push_back(std::move(line));
        remaining -= used;
        pos += fits;
        newLine = true;
    } while (pos < piece.size());
}

}  // namespace

TMComplexLabel* TMComplexLabel::labelTTFWithText(const char* text, const char* font, unsigned int fontSize, float width,
                                                 const engine::Color3B& color, const char* style, int /*alignment*/,
                                                 unsigned int lineSpacing, ...) {
    std::vector<std::string> args;
    va_list ap;
    va_start(ap, lineSpacing);
    for (const char* a = va_arg(ap, const char*); a; a = va_arg(ap, const char*)) args.emplace_back(a);
    va_end(ap);
    return labelTTFWithText(text ? text : "", font ? font : "", fontSize, width, color, style ? style : "", lineSpacing,
                            args);
}

TMComplexLabel* TMComplexLabel::labelTTFWithText(const std::string& text, const std::string& font,
                                                 unsigned int fontSize, float width, const engine::Color3B& color,
                                                 const std::string& style, unsigned int lineSpacing,
                                                 const std::vector<std::string>& arguments) {
    auto* label = new TMComplexLabel();
    label->init();
    label->build(parseMarkup(text, font, fontSize, color, style, arguments), width, lineSpacing);
    label->autorelease();
    return label;
}

bool TMComplexLabel::init() {
    if (!TMLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    return true;
}

std::vector<ComplexLabelComponent> TMComplexLabel::parseMarkup(const std::string& text, const std::string& font,
                                                               unsigned int fontSize, const engine::Color3B& color,
                                                               const std::string& style,
                                                               const std::vector<std::string>& arguments) {
    std::vector<ComplexLabelComponent> out;
    if (text.empty()) return out;

    int state = 0;  // 0 plain, 1 run text, 2 colour, 3 style, 4 size, 5 just closed
    std::string field, acc;
    unsigned int size = fontSize;
    engine::Color3B colour = color;
    std::string word = style;
    auto emit = [&](const std::string& t) { out.push_back({t, font, size, colour, word, 0.f, false}); };
    auto reset = [&] {
        field.clear();
        acc.clear();
        size = fontSize;
        colour = color;
        word = style;
    };

    for (char c : text) {
        if (c == '{') {
            emit(state == 0 ? acc : field);
            reset();
            state = 1;
        } else if (c == '}') {
            size = markupSize(acc);
            acc.clear();
            ++state;
        } else if (c == '|') {
            switch (state) {
            case 0:
                acc += '|';  // a literal bar in plain text
                break;
            case 1:
                field = acc;
                acc.clear();
                state = 2;
                break;
            case 2:
                colour = TMColorFromName(acc.c_str());
                acc.clear();
                state = 3;
                break;
            case 3:
                word = acc;
                acc.clear();
                state = 4;
                break;
            case 5:
                emit(field);
                reset();
                acc = "|";
                state = 0;
                break;
            default:  // 4, or past 5
                acc.clear();
                ++state;
                break;
            }
        } else if (state == 5) {
            emit(field);
            reset();
            state = 0;
            acc += c;
        } else {
            acc += c;
        }
    }
    emit(state == 0 ? acc : field);

    const unsigned int active = activeMarkers(text, arguments.size());
    for (auto& component : out) component.text = fillMarkers(component.text, arguments, active);
    return out;
}

void TMComplexLabel::layOut(std::vector<ComplexLabelComponent>& list, float width) {
    // Built into a new list, each line's text its own string: one pass over the text, where
    // cutting the rest off in place copied it once per line.
    std::vector<ComplexLabelComponent> out;
    out.reserve(list.size());
    float remaining = width;
    for (const ComplexLabelComponent& run : list) {
        const std::string_view text = run.text;
        bool newLine = run.newLine;
        size_t start = 0;
        for (;;) {
            size_t end = start;
            size_t skip = 0;
            for (; end < text.size(); ++end) {
                if (text[end] == '\n') skip = 1;
                else if (text[end] == '\\' && end + 1 < text.size() && text[end + 1] == 'n') skip = 2;
                if (skip) break;
            }
            wrapPiece(out, run, text.substr(start, end - start), newLine, width, remaining);
            if (skip == 0) break;
            start = end + skip;
            newLine = true;
        }
    }
    list = std::move(out);
}

void TMComplexLabel::build(std::vector<ComplexLabelComponent> components, float width, unsigned int lineSpacing) {
    layOut(components, width);
    float y = 0.f;
    float lineHeight = 0.f;
    for (size_t i = 0; i < components.size(); ++i) {
        const ComplexLabelComponent& c = components[i];
        if (c.x == 0.f && i > 0) {
            y -= lineHeight + static_cast<float>(lineSpacing);
            lineHeight = 0.f;
        }
        engine::LabelTTF* label = engine::LabelTTF::create(c.text, c.font, static_cast<float>(c.size));
        label->setColor(c.color);
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(engine::Vec2(c.x, y));
        addChild(label);
        lineHeight = std::max(lineHeight, label->getContentSize().height);
    }
    const float depth = std::fabs(y);
    setContentSize(engine::Size(width, depth));
    // The last line rests on the bottom edge; the first stands on the top edge.
    for (engine::Node* child : getChildren()) child->setPositionY(child->getPositionY() + depth);
}

int TMComplexLabel::getHeight() const {
    const auto& children = getChildren();
    if (children.empty()) return 0;
    float top = children[0]->boundingBox().getMaxY();
    float bottom = children[0]->boundingBox().getMinY();
    for (const engine::Node* child : children) {
        const engine::Rect box = child->boundingBox();
        top = std::max(top, box.getMaxY());
        bottom = std::min(bottom, box.getMinY());
    }
    return static_cast<int>(top) - static_cast<int>(bottom);
}
