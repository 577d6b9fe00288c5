#pragma once

#include "DialogService.h"

// The real boxes with Qt's own print dialog, which speaks Dutch where Qt's
// Dutch translation is installed, as the save dialog does. Only the progress
// window's module links it, so that the game loads no print support.
class PrintingDialogService final : public QtDialogService
{
public:
    PrintResult print(QWidget* parent, const QString& title,
                      const std::function<bool(QPagedPaintDevice&)>& draw) override;
};
