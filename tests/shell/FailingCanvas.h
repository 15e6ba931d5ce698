// A canvas whose second page fails, as a printer that runs out of paper.
#pragma once
#include "platform/canvas/RecordingCanvas.h"

class FailingCanvas : public RecordingCanvas {
protected:
    void beginPage(bool first) override
    {
        if (!first) throw CanvasError("打印机错误");
        RecordingCanvas::beginPage(first);
    }
};
