#pragma once

// A seam is an interface the program reaches through one replaceable implementation:
// the running program uses its own (Interface::standard()); a test installs another with
// setCurrent() and so decides what the program sees and records what it does.
//
//     class Prompter : public Seam<Prompter> { ... static Prompter &standard(); };
//     Prompter::current().showMessage(...);
//
// The installer keeps ownership. An implementation that is destroyed while installed
// uninstalls itself, so a test's fake never outlives the test.
template <typename Interface>
class Seam {
public:
    // The installed implementation, or the program's own one when none is installed.
    static Interface &current()
    {
        return installed ? static_cast<Interface &>(*installed) : Interface::standard();
    }

    // Makes implementation the current one; nullptr makes the program's own current again.
    static void setCurrent(Interface *implementation) { installed = implementation; }

    Seam(const Seam &) = delete;
    Seam &operator=(const Seam &) = delete;

protected:
    Seam() = default;
    ~Seam()
    {
        if (installed == this)
            installed = nullptr;
    }

private:
    static inline Seam *installed = nullptr;
};
