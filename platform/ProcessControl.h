#pragma once

// Ends the whole program at once, from a timer event.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual void exitNow() = 0;
};

class QtProcessControl final : public ProcessControl {
public:
    void exitNow() override;
};
