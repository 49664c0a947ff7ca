/*
 * Finds and replaces text in Word's XML, where one phrase may be scattered over several runs.
 * StoryText flattens a node into a UTF-8 string with spans that tie byte ranges to their w:t
 * elements; find returns byte offsets into that string, and replaceIn uses the spans to cut the
 * match out of the tree and put the value in, splitting the paragraph when the value has several
 * lines. Searches go paragraph by paragraph, so a match cannot cross a paragraph end. Spans hold
 * nodes of the tree, so a StoryText is out of date after a replacement and must be built anew.
 */
#include "platform/office/word_story.h"

#include <QRegularExpression>

#include <cctype>
#include <functional>

#include <cstring>

namespace office::word {
namespace {

bool is(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// Without xml:space="preserve" Word drops spaces at the ends of a text, and cutting a placeholder
// out often leaves such a space.
void setText(pugi::xml_node t, const std::string& text)
{
    t.text().set(text.c_str());
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space").set_value("preserve");
}

bool isEmptyRun(pugi::xml_node run)
{
    for (pugi::xml_node child : run.children())
        if (!is(child, "w:rPr"))
            return false;
    return true;
}

// Accepts a null node or a parent that is not a run and leaves it alone, so callers need not check
// what held the text.
void removeIfEmptyRun(pugi::xml_node run)
{
    if (run && is(run, "w:r") && isEmptyRun(run))
        run.parent().remove_child(run);
}

pugi::xml_node paragraphOf(pugi::xml_node node)
{
    while (node && !is(node, "w:p"))
        node = node.parent();
    return node;
}

// Paragraph attributes that name one paragraph and must not be copied.
bool isIdentity(const char* attribute)
{
    return std::strcmp(attribute, "w14:paraId") == 0 || std::strcmp(attribute, "w14:textId") == 0;
}

// Expects `paragraph` to be empty, so that w:pPr becomes its first child. The section properties
// are dropped from the copy because a second w:sectPr would add another section break.
pugi::xml_node newParagraphLike(pugi::xml_node paragraph, pugi::xml_node model)
{
    for (pugi::xml_attribute a : model.attributes())
        if (!isIdentity(a.name()))
            paragraph.append_copy(a);
    if (pugi::xml_node pPr = model.child("w:pPr")) {
        pugi::xml_node copy = paragraph.append_copy(pPr);
        copy.remove_child("w:sectPr");
    }
    return paragraph;
}

// Splits the paragraph of `node` after it: everything that follows `node`
// moves, with copies of the elements around it (a run keeps its
// properties), into a new paragraph right after. Returns the new paragraph
// and the copy of `node`'s run in it.
std::pair<pugi::xml_node, pugi::xml_node> splitAfter(pugi::xml_node node)
{
    const pugi::xml_node paragraph = paragraphOf(node);
    pugi::xml_node next = paragraph.parent().insert_child_after("w:p", paragraph);
    newParagraphLike(next, paragraph);
    // The section break belongs to the last paragraph of the section.
    if (pugi::xml_node sectPr = paragraph.child("w:pPr").child("w:sectPr"))
        next.child("w:pPr").append_move(sectPr);

    // For a w:br in a run in a hyperlink the chain is br, run, hyperlink. `node` must lie below a
    // paragraph, not be one, or the chain would be empty and the countdown below would start from
    // a wrapped index.
    std::vector<pugi::xml_node> chain;  // node, its run, ..., the child of the paragraph
    for (pugi::xml_node n = node; n != paragraph; n = n.parent())
        chain.push_back(n);
    std::vector<pugi::xml_node> shells(chain.size());
    pugi::xml_node target = next;
    // Builds the copies from the outermost inwards and stops before level 0, since `node` itself
    // stays in the old paragraph. In the example, the hyperlink copy goes into the new paragraph
    // and the run copy into the hyperlink copy.
    for (size_t level = chain.size() - 1; level >= 1; --level) {
        const pugi::xml_node original = chain[level];
        pugi::xml_node shell = target.append_child(original.name());
        for (pugi::xml_attribute a : original.attributes())
            shell.append_copy(a);
        if (pugi::xml_node rPr = original.child("w:rPr"); rPr && is(original, "w:r"))
            shell.append_copy(rPr);
        shells[level] = shell;
        target = shell;
    }
    // Works outwards from `node`: its later siblings go into the run copy, the run's later
    // siblings after that copy, and so on. Each copy is already the first content of its parent,
    // so appending keeps the document order.
    for (size_t level = 0; level < chain.size(); ++level) {
        pugi::xml_node into = level + 1 < chain.size() ? shells[level + 1] : next;
        while (pugi::xml_node sibling = chain[level].next_sibling())
            into.append_move(sibling);
    }
    const pugi::xml_node run = chain.size() > 1 ? shells[1] : pugi::xml_node();
    return {next, run};
}

enum class Element { Text, Tab, Break, Paragraph, Container, Skipped };

// What an element of a story contributes to its text. Property elements
// and text boxes are skipped whole, which also keeps the walk short.
Element classify(const char* name)
{
    // Elements of other namespaces are walked because runs may lie inside them. mc:Fallback
    // repeats the content of its mc:Choice, so reading it would count the same text twice.
    if (name[0] != 'w' || name[1] != ':')
        return std::strcmp(name, "mc:Fallback") == 0 ? Element::Skipped : Element::Container;
    const char* n = name + 2;
    switch (n[0]) {
    case 't':
        if (n[1] == '\0')
            return Element::Text;
        if (std::strcmp(n, "tab") == 0)
            return Element::Tab;
        if (std::strcmp(n, "txbxContent") == 0 || std::strcmp(n, "tcPr") == 0 || std::strcmp(n, "tblPr") == 0 ||
            std::strcmp(n, "trPr") == 0 || std::strcmp(n, "tblGrid") == 0)
            return Element::Skipped;
        break;
    case 'p':
        if (n[1] == '\0')
            return Element::Paragraph;
        // Tab stops in the paragraph properties are also named w:tab; skipping w:pPr whole keeps
        // them from being read as typed tabs.
        if (std::strcmp(n, "pPr") == 0)
            return Element::Skipped;
        break;
    case 'r':
        if (std::strcmp(n, "rPr") == 0)
            return Element::Skipped;
        break;
    case 'b':
        if (std::strcmp(n, "br") == 0)
            return Element::Break;
        break;
    case 'c':
        if (std::strcmp(n, "cr") == 0)
            return Element::Break;
        break;
    case 'd':
        if (std::strcmp(n, "delText") == 0)
            return Element::Skipped;
        break;
    case 's':
        if (std::strcmp(n, "sectPr") == 0)
            return Element::Skipped;
        break;
    }
    return Element::Container;
}

// Calls `visit` for the paragraphs below `node` in document order, text
// boxes left out, until it returns true.
bool anyParagraph(pugi::xml_node node, const std::function<bool(pugi::xml_node)>& visit)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const Element kind = classify(child.name());
        // A paragraph goes to `visit` and is not searched for further ones, while containers such
        // as tables are descended into. A true result returns through all levels at once, so a
        // visitor that changes the tree must return true.
        if ((kind == Element::Paragraph && visit(child)) || (kind == Element::Container && anyParagraph(child, visit)))
            return true;
    }
    return false;
}

// XML 1.0 cannot hold most control characters. "\v" passes although XML forbids it, because
// insertLine turns it into a w:br and never writes it as text.
bool xmlCarries(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 ? u != 0xFFFE && u != 0xFFFF : u == '\t' || u == '\v';
}

}  // namespace

StoryText::StoryText(pugi::xml_node story)
{
    walk(story);
}

namespace {

// The code point at `i` (moved past it); a byte that starts no valid
// sequence stands for itself.
char32_t decode(const std::string& s, size_t& i)
{
    const auto byte = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence. "Ф" is D0 A4: length 2, the mask 0x1F leaves
    // 0x10, and (0x10 << 6) | 0x24 gives U+0424.
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // Also taken by a sequence cut off at the end of the string. Moving on by one byte keeps the
    // loops of the callers advancing.
    if (length == 1 || i + size_t(length) > s.size()) {
        ++i;
        return byte;
    }
    char32_t cp = byte & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    i += size_t(length);
    return cp;
}

}  // namespace

std::optional<std::pair<size_t, size_t>> StoryText::find(const QString& what, size_t from) const
{
    // Only run texts are searched: a text with tabs or line breaks is never found.
    std::u32string needle;
    for (const char32_t cp : what.toUcs4()) {
        if (cp == U'\t' || cp == U'\v' || cp == U'\r' || cp == U'\n')
            return std::nullopt;
        needle += QChar::toCaseFolded(cp);
    }
    if (needle.empty())
        return std::nullopt;
    // Returns the offset just past the match, since the text found may differ in byte length from
    // the needle when the case differs. `i` is a copy, so a failed try does not move the caller's
    // position.
    const auto matchAt = [&](size_t i) -> size_t {
        for (const char32_t n : needle) {
            if (i >= utf8_.size() || QChar::toCaseFolded(decode(utf8_, i)) != n)
                return std::string::npos;
        }
        return i;
    };
    // A placeholder starts with "#": an ASCII character that is not a
    // letter has no other case, so the bytes can be scanned for it.
    const char32_t first = needle.front();
    if (first < 0x80 && !std::isalpha(int(first))) {
        for (size_t at = utf8_.find(char(first), from); at != std::string::npos; at = utf8_.find(char(first), at + 1))
            if (const size_t end = matchAt(at); end != std::string::npos)
                return std::make_pair(at, end);
        return std::nullopt;
    }
    for (size_t at = from; at < utf8_.size();) {
        if (const size_t end = matchAt(at); end != std::string::npos)
            return std::make_pair(at, end);
        // Steps over a whole code point, so the next try does not start in the middle of a
        // multi-byte character.
        decode(utf8_, at);
    }
    return std::nullopt;
}

void StoryText::walk(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        switch (classify(child.name())) {
        case Element::Text: {
            // Tabs, breaks and paragraph ends take a byte in the string but get no span, so spans
            // can have gaps: "AB", a tab and "CD" give spans starting at 0 and 3. A match never
            // covers a gap, because find refuses such characters.
            const size_t start = utf8_.size();
            utf8_ += child.text().get();
            spans_.push_back({child, start, utf8_.size() - start});
            break;
        }
        case Element::Tab: utf8_ += '\t'; break;
        case Element::Break: utf8_ += '\v'; break;
        case Element::Paragraph:
            walk(child);
            utf8_ += '\r';
            break;
        case Element::Container: walk(child); break;
        case Element::Skipped: break;
        }
    }
}

QStringList valueLines(const QString& value)
{
    // "\r\n" stands first so that it counts as one break, not two. Empty lines are kept, and an
    // empty value gives one empty line, so the result always has a first element.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return value.split(lineBreak);
}

// Writes the line into `run` after the given node, or at the front of the run when that is null;
// "a\tb" becomes w:t, w:tab, w:t. Returns the last node placed, or `after` when the line adds
// nothing, which gives the caller a point to split at.
pugi::xml_node insertLine(pugi::xml_node run, pugi::xml_node after, const QString& line)
{
    pugi::xml_node last = after;
    const auto place = [&](const char* name) {
        last = last ? run.insert_child_after(name, last) : run.prepend_child(name);
        return last;
    };
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            setText(place("w:t"), pending.toStdString());
        pending.clear();
    };
    for (const QChar c : line) {
        if (!xmlCarries(c))
            continue;
        if (c == u'\t' || c == u'\v') {
            flush();
            place(c == u'\t' ? "w:tab" : "w:br");
        } else {
            pending += c;
        }
    }
    flush();
    return last;
}

// A null `before` appends to the end of `parent`. An empty line still yields a paragraph with the
// model's properties, but no run.
pugi::xml_node insertParagraphBefore(pugi::xml_node before, pugi::xml_node parent, pugi::xml_node model,
                                     pugi::xml_node runProperties, const QString& line)
{
    pugi::xml_node paragraph = before ? parent.insert_child_before("w:p", before) : parent.append_child("w:p");
    newParagraphLike(paragraph, model);
    if (line.isEmpty())
        return paragraph;
    pugi::xml_node run = paragraph.append_child("w:r");
    if (runProperties)
        run.append_copy(runProperties);
    insertLine(run, run.child("w:rPr"), line);
    return paragraph;
}

namespace {

// Replaces the text at `found` of a paragraph's text (see replaceFirst).
void replaceIn(const StoryText& storyText, std::pair<size_t, size_t> found, const QString& with)
{
    const auto [at, end] = found;
    const auto& spans = storyText.spans();
    // Say the texts "Dear #N", "AM" and "E&!" hold "#NAME&" at 5 to 11. The spans start at 0, 7
    // and 9, so `first` is 0 and `last` is 2.
    size_t first = 0;
    while (first < spans.size() && spans[first].start + spans[first].length <= at)
        ++first;
    size_t last = first;
    while (last + 1 < spans.size() && spans[last].start + spans[last].length < end)
        ++last;

    // Cut the placeholder out of the texts it spans.
    pugi::xml_node t1 = spans[first].t;
    pugi::xml_node run = t1.parent();
    const std::string firstText = t1.text().get();
    // In the example this is "E&!" from 11 - 9 = 2 on, so "!". It has to be read before the first
    // text is shortened, because both may be the same element.
    const std::string suffix = std::string(spans[last].t.text().get()).substr(end - spans[last].start);
    std::vector<pugi::xml_node> touchedRuns;
    for (size_t i = first + 1; i < last; ++i) {
        touchedRuns.push_back(spans[i].t.parent());
        spans[i].t.parent().remove_child(spans[i].t);
    }
    setText(t1, firstText.substr(0, at - spans[first].start));
    if (first != last) {
        const pugi::xml_node lastText = spans[last].t;
        touchedRuns.push_back(lastText.parent());
        if (suffix.empty())
            lastText.parent().remove_child(lastText);
        else
            setText(lastText, suffix);
    } else if (!suffix.empty()) {
        // The match lay within one text, so what follows it gets an element of its own; the value
        // can then be placed between the two.
        setText(run.insert_child_after("w:t", t1), suffix);
    }

    // Put the value in its place, a paragraph per line.
    const QStringList lines = valueLines(with);
    // The value goes into the run where the placeholder began, which is how it takes on that run's
    // format.
    const pugi::xml_node lineEnd = insertLine(run, t1, lines.front());
    if (lines.size() > 1) {
        const pugi::xml_node paragraph = paragraphOf(run);
        // Everything after the first line moves to the new paragraph. With "x#y" and the value
        // "a\rb\rc" for "#", the result is "xa", "b" and "cy": middle lines go before `next`, and
        // the last line goes to the front of the copied run, ahead of the old remainder.
        auto [next, shell] = splitAfter(lineEnd);
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            insertParagraphBefore(next, next.parent(), paragraph, run.child("w:rPr"), lines[i]);
        if (shell) {
            insertLine(shell, shell.child("w:rPr"), lines.back());
            removeIfEmptyRun(shell);
        }
    }
    // Only now can an emptied first text go: until here it marked the place for the value and, if
    // the first line was empty, for the split.
    if (*t1.text().get() == '\0')
        run.remove_child(t1);
    for (pugi::xml_node r : touchedRuns)
        removeIfEmptyRun(r);
    removeIfEmptyRun(run);
}

}  // namespace

bool replaceFirst(pugi::xml_node story, const QString& what, const QString& with)
{
    // The tree changes during the visit, but returning true ends the walk right there. The
    // inserted value is not searched again.
    return anyParagraph(story, [&](pugi::xml_node paragraph) {
        const StoryText text(paragraph);
        const auto found = text.find(what);
        if (found)
            replaceIn(text, *found, with);
        return found.has_value();
    });
}

int replaceAll(pugi::xml_node story, const QString& what, const QString& with)
{
    // Collected up front because a value with line breaks adds paragraphs. These are not in the
    // list, so a value that contains the placeholder itself cannot cause endless replacing.
    std::vector<pugi::xml_node> paragraphs;
    anyParagraph(story, [&](pugi::xml_node paragraph) {
        paragraphs.push_back(paragraph);
        return false;
    });
    int replaced = 0;
    for (const pugi::xml_node paragraph : paragraphs) {
        std::vector<std::pair<size_t, size_t>> found;
        const StoryText text(paragraph);
        // The search resumes at the end of the last match, so matches do not overlap: "##" is
        // found once in "###". All offsets are taken from the untouched text; when a replacement
        // splits the paragraph, this node keeps the front part, where the earlier matches lie.
        for (auto at = text.find(what); at; at = text.find(what, at->second))
            found.push_back(*at);
        // Last to first: a replacement leaves the text before it as it was,
        // so the earlier places stay where they were found.
        for (auto at = found.rbegin(); at != found.rend(); ++at)
            replaceIn(StoryText(paragraph), *at, with);
        replaced += int(found.size());
    }
    return replaced;
}

}  // namespace office::word
