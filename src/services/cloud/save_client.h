#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// What the three save clients share: a cloud step that runs once at start-up and always ends, and the upload.
class SaveClient : public Component {
public:
    // The values of `debugIndex`.
    enum Progress { kCreated = 1, kSignedIn, kListAnswered, kListRead, kLoading, kEnded };

    bool doneAction = false;
    // The stored copy has been read in this run. Without that nothing is uploaded.
    bool Synchronized = false;
    int debugIndex = kCreated;

    void ManualStartInit();
    virtual void ManualSkipInit() { EndStep(); }
    virtual void CreateNewSnapshot() = 0;
    virtual bool IsDisabled() const { return false; }
    void Reopen();

    static void Describe(Type<SaveClient>& type);

protected:
    // Runs once the inventory is ready. An error ends the step.
    virtual void BeginStep() = 0;
    virtual void EndStep();

private:
    Routine Init();
};

}  // namespace vantorra
