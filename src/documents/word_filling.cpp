/*
 * Carries a Word document from template to screen through the shared WordApp. openWordTemplate has
 * to run first, because fill and showWordDocument act on the instance and document it leaves
 * there.
 */
#include "documents/word_filling.h"

#include "platform/office/word.h"

namespace documents {

void openWordTemplate(const QString& templatePath)
{
    WordApp = office::WordApplication::Create();
    WordApp.Options.CheckSpellingAsYouType = false;
    WordApp.Options.CheckGrammarAsYouType = false;
    WordApp.Application().Documents.Add(templatePath);
}

void fill(const std::vector<Placeholder>& placeholders)
{
    for (const Placeholder& p : placeholders)
        WordApp.Find_rep(p.name, p.value);
}

void showWordDocument()
{
    WordApp.ActiveDocument.Range(1, 1).Select();
    WordApp.Visible = true;
}

}  // namespace documents
