#pragma once

// What an application of the facades (an "Excel instance", a "Word
// instance") keeps of its documents: the documents it opened, the active
// one, and those Visible has already written out and opened.

#include "platform/office/output_folder.h"

#include <QString>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace office {

template <typename Document>
class DocumentSession {
public:
    std::vector<std::shared_ptr<Document>> documents;
    std::shared_ptr<Document> active;
    bool visible = false;

    void add(std::shared_ptr<Document> document)
    {
        documents.push_back(document);
        active = std::move(document);
    }

    // Saving a document under a name of its own makes that file the one
    // that is shown, so what the user works on is the file that was saved.
    void saved(const Document* document, const QString& path) { savedAs_[document] = path; }

    // True opens every document not shown yet: the file it was saved as, or
    // else a copy written to the output folder; false only records the state.
    void setVisible(bool on, const QString& extension)
    {
        visible = on;
        if (!on)
            return;
        for (const auto& document : documents) {
            if (std::find(shown_.begin(), shown_.end(), document.get()) != shown_.end())
                continue;
            if (const auto file = savedAs_.find(document.get()); file != savedAs_.end())
                openSavedFile(file->second);
            else
                saveAndOpen(document->baseName(), extension, [&](const QString& path) { document->save(path); });
            shown_.push_back(document.get());
        }
    }

    // Releases the documents; the files already written stay.
    void release()
    {
        documents.clear();
        active.reset();
        shown_.clear();
        savedAs_.clear();
        visible = false;
    }

private:
    std::vector<const Document*> shown_;
    std::map<const Document*, QString> savedAs_;
};

}  // namespace office
