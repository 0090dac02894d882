#pragma once
// The documents behind help and explan, and the version box.
//
// The documents are the manual, the four explanations and the teacher's
// guide shipped with the program (built from docs/ into share/ruvo/docs). Where they are opened
// from is the document base: the environment variable RUVO_DOCUMENT_BASE (a
// folder, a file URL or an http(s) URL) when set, else the shipped folder.
#include "base/ports.h"
#include "version_text.h" // show_version, for the parameter window

#include <QStringList>

namespace ruvo::update {

// The document base, ending in "/": RUVO_DOCUMENT_BASE, else
// shared_data_dir() + "/docs/". Needs a QCoreApplication for the default.
QString document_base();

// The address of the document at `path` (e.g. "manual/ruvosat.pdf") under
// `base`: a web address for an http(s) base, else a local file path (a file
// URL is turned into its path; "file://localhost/..." is a local file too,
// and a file URL naming another host stays a URL, which no local file has).
QString document_address(const QString& base, const QString& path);
bool is_web_address(const QString& address);

// help: the user's manual.
QStringList help_addresses(const QString& base = document_base());
// explan: the four explanatory documents, in the order they are opened:
// R_range, orbit2, orbit, rocket.
QStringList explan_addresses(const QString& base = document_base());
// The teacher's guide (指導の手引き), offered on the help button's menu
// beside the manual.
QStringList guide_addresses(const QString& base = document_base());

enum class OpenResult {
    Opened,     // a viewer shows it (or the desktop took the web address)
    Missing,    // no file at the address
    Unreadable, // a file, but not one that could be read, or no handler for the address
    TooLarge,   // a file larger than kMaxDocumentBytes
};

// The largest document the viewer opens, bytes. The shipped documents are a
// few MB and a teacher's own with scanned pages some tens; beyond this the
// PDF library can take many seconds on a damaged file, and the other
// viewers wait for it meanwhile.
inline constexpr qint64 kMaxDocumentBytes = 256LL * 1024 * 1024;

// Whether the local file at `path` can go to the viewer: Missing, Unreadable
// (not a regular file that can be read, or no PDF: a PDF begins with "%PDF-"
// within its first 1024 bytes), TooLarge, else Opened. It reads at most
// those 1024 bytes and never waits on a pipe or a device.
OpenResult check_local_document(const QString& path);

// Opens a document address: a local file in the program's own viewer, a web
// address through the desktop.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    virtual OpenResult open(const QString& address) = 0;
};

// Opens each address in turn. One that could not be opened is named in an
// information box (document_problem over the address), and the others are
// still opened.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg);

// The box for a document that could not be opened: "文書が見つかりません。",
// "文書を開けませんでした。" or, for one too large, the size taken, then the
// address on a line of its own. Empty for Opened.
QString document_problem(OpenResult result, const QString& address);

} // namespace ruvo::update
