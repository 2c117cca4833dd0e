// The pane's commands on the functions of the current model.

#include "app/LibraryDialog.h"

void CLibraryDialog::OnEditFunction() {}

void CLibraryDialog::OnAddFunction() {}

void CLibraryDialog::OnDeleteFunction() {}

void CLibraryDialog::OnDuplicateFunction() {}

void CLibraryDialog::OnCopyOutput() {}
