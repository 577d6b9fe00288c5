#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QSocketNotifier;

// Ends the whole program at once, from a timer event.
class ProcessControl
{
public:
    virtual ~ProcessControl() = default;
    // Runs before the process ends, in the order given: what must reach
    // the disk before the program is gone.
    virtual void bijHetEinde(std::function<void()> stap) = 0;
    virtual void exitNow() = 0;
};

class QtProcessControl final : public QObject, public ProcessControl
{
public:
    QtProcessControl();
    ~QtProcessControl() override;
    QtProcessControl(const QtProcessControl&) = delete;
    QtProcessControl& operator=(const QtProcessControl&) = delete;

    void bijHetEinde(std::function<void()> stap) override;
    void exitNow() override;

    // A logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C (SIGINT)
    // ends the program through the same steps, on the thread that made this
    // object, once its event loop runs; the process then dies of the signal
    // as it would have. Call once, before the first window.
    void eindigOokBijSignalen();

private:
    void eindig(int signaal);

    std::vector<std::function<void()>> m_stappen;
    bool m_bezig = false;
    int m_pijp[2] = {-1, -1};
    QSocketNotifier* m_melder = nullptr;
};
