#pragma once

// The application object of a measured child process, of the kind the
// program itself has (QApplication, or QGuiApplication where no widget is
// shown), made from a fixed argument list: the child has no command line of
// its own to hand on, and Qt keeps the list for the application's lifetime.
template <class Application>
class ChildApplication {
public:
    ChildApplication() = default;
    ChildApplication(const ChildApplication&) = delete;
    ChildApplication& operator=(const ChildApplication&) = delete;

private:
    int argc_ = 1;
    char name_[6] = "bench";
    char* argv_[2] = {name_, nullptr};
    Application application_{argc_, argv_};
};
