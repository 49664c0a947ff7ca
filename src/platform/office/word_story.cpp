#include "platform/office/word_story.h"

#include <QRegularExpression>

#include <cstring>

namespace office::word {
namespace {

bool is(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

void setText(pugi::xml_node t, const QString& text)
{
    t.text().set(text.toUtf8().constData());
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space").set_value("preserve");
}

QString textOf(pugi::xml_node t)
{
    return QString::fromUtf8(t.text().get());
}

bool isEmptyRun(pugi::xml_node run)
{
    for (pugi::xml_node child : run.children())
        if (!is(child, "w:rPr"))
            return false;
    return true;
}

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

    std::vector<pugi::xml_node> chain;  // node, its run, ..., the child of the paragraph
    for (pugi::xml_node n = node; n != paragraph; n = n.parent())
        chain.push_back(n);
    std::vector<pugi::xml_node> shells(chain.size());
    pugi::xml_node target = next;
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
    for (size_t level = 0; level < chain.size(); ++level) {
        pugi::xml_node into = level + 1 < chain.size() ? shells[level + 1] : next;
        while (pugi::xml_node sibling = chain[level].next_sibling())
            into.append_move(sibling);
    }
    const pugi::xml_node run = chain.size() > 1 ? shells[1] : pugi::xml_node();
    return {next, run};
}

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

void StoryText::walk(pugi::xml_node node)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (is(child, "w:txbxContent") || is(child, "mc:Fallback") || is(child, "w:delText"))
            continue;
        if (is(child, "w:t")) {
            const QString t = textOf(child);
            spans_.push_back({child, text_.size(), t.size()});
            text_ += t;
        } else if (is(child, "w:tab")) {
            text_ += u'\t';
        } else if (is(child, "w:br") || is(child, "w:cr")) {
            text_ += u'\v';
        } else {
            walk(child);
            if (is(child, "w:p"))
                text_ += u'\r';
        }
    }
}

QStringList valueLines(const QString& value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return value.split(lineBreak);
}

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
            setText(place("w:t"), pending);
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

bool replaceFirst(pugi::xml_node story, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return false;
    const StoryText story_text(story);
    const qsizetype at = story_text.text().indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    const qsizetype end = at + what.size();
    const auto& spans = story_text.spans();
    size_t first = 0;
    while (first < spans.size() && spans[first].start + spans[first].length <= at)
        ++first;
    size_t last = first;
    while (last + 1 < spans.size() && spans[last].start + spans[last].length < end)
        ++last;

    // Cut the placeholder out of the texts it spans.
    pugi::xml_node t1 = spans[first].t;
    pugi::xml_node run = t1.parent();
    const QString firstText = textOf(t1);
    const QString suffix = textOf(spans[last].t).mid(end - spans[last].start);
    std::vector<pugi::xml_node> touchedRuns;
    for (size_t i = first + 1; i < last; ++i) {
        touchedRuns.push_back(spans[i].t.parent());
        spans[i].t.parent().remove_child(spans[i].t);
    }
    setText(t1, firstText.left(at - spans[first].start));
    if (first != last) {
        const pugi::xml_node lastText = spans[last].t;
        touchedRuns.push_back(lastText.parent());
        if (suffix.isEmpty())
            lastText.parent().remove_child(lastText);
        else
            setText(lastText, suffix);
    } else if (!suffix.isEmpty()) {
        setText(run.insert_child_after("w:t", t1), suffix);
    }

    // Put the value in its place, a paragraph per line.
    const QStringList lines = valueLines(with);
    const pugi::xml_node lineEnd = insertLine(run, t1, lines.front());
    if (lines.size() > 1) {
        const pugi::xml_node paragraph = paragraphOf(run);
        auto [next, shell] = splitAfter(lineEnd);
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            insertParagraphBefore(next, next.parent(), paragraph, run.child("w:rPr"), lines[i]);
        if (shell) {
            insertLine(shell, shell.child("w:rPr"), lines.back());
            removeIfEmptyRun(shell);
        }
    }
    if (textOf(t1).isEmpty())
        run.remove_child(t1);
    for (pugi::xml_node r : touchedRuns)
        removeIfEmptyRun(r);
    removeIfEmptyRun(run);
    return true;
}

}  // namespace office::word
