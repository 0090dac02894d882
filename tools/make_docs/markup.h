#pragma once
// The plain-text markup of the document sources in docs/, turned into the
// HTML subset that QTextDocument lays out.
//
// A source is UTF-8 text, one block per paragraph, blocks apart by blank lines:
//   # Title / ## Section / ### Subsection
//                        a heading may end in {#label}, the name other
//                        places link to; every heading is a bookmark
//   \contents [2|3]      the contents: chapters (2) or chapters and sections
//                        (3) with their pages, linked
//   - item               a bulleted list (following lines indented by two
//   1. item              blanks continue the item); a numbered list
//   | a | b |            a table; its first row is the heading, a row of
//                        dashes under it is skipped; a cell of underscores
//                        only (___) is room to write in (a worksheet)
//   > text               a boxed note ("ポイント" boxes of a handout)
//   @ formula            a formula, centred on a line of its own
//   ```                  a block of fixed-pitch lines (command lines, files)
//   \newpage             the next block starts a new page
//   {{fig:NAME|caption}} a figure drawn by the tool, numbered 図1, 図2, ...
//   {{shot:NAME|caption}} a picture of a window, numbered with the figures
//   {{table:NAME}}       a table the tool builds from the engine
// Inline: **bold**, `code`, x^{2} (superscript), v_{e} (subscript),
// {{key}}, a number or text that the engine produced, and {{ref:label}} or
// {{ref:source.md#label}}, a link to a heading of this document or another
// one, shown as the heading's title.
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace ruvo::docs {

// What the markup asks of the tool. Each returns false with `error` set when
// it does not know the name, and the build stops with that message.
struct MarkupHooks {
    // {{key}}: the text that replaces it (plain text, escaped by the caller).
    std::function<bool(const QString& key, QString& value, QString& error)> value;
    // {{fig:NAME|...}} and {{shot:NAME|...}}: the image resource's name and
    // its width on the page in px of the layout.
    std::function<bool(const QString& kind, const QString& name, QString& resource, int& width,
                       QString& error)>
        image;
    // {{table:NAME}}: the table's HTML.
    std::function<bool(const QString& name, QString& html, QString& error)> table;
    // {{ref:TARGET}}: the text of the link and its address.
    std::function<bool(const QString& target, QString& text, QString& href, QString& error)> ref;
};

// A heading of a source with a label: `## 6. Title {#label}`.
struct Label {
    QString name;  // "label"
    QString title; // "6. Title", without marks
};
// The labelled headings of `source`, in order.
std::vector<Label> markup_labels(const QString& source);

// The HTML of `source`, or an empty string with `error` set (naming the line).
QString markup_to_html(const QString& source, const MarkupHooks& hooks, QString& error);

// The text of the first "# " line: the document's title.
QString markup_title(const QString& source);

// Plain text made safe for HTML.
QString html_escape(const QString& text);

} // namespace ruvo::docs
