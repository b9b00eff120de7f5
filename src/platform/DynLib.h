#pragma once
// A library or driver loaded at run time, always by absolute path from the program folder.
// "Name.dll" names the file "Name.so"; ordinal N is the exported C symbol "ordinal_N".
// A missing file or entry gives null, so callers fall back to their documented defaults.
#include <QString>

class DynLib {
public:
    DynLib() = default;
    ~DynLib();
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;
    DynLib(DynLib&& other) noexcept;
    DynLib& operator=(DynLib&& other) noexcept;

    // The file a library name stands for in the program folder ("" for names with a path).
    static QString fileFor(const QString& name);
    static QString fileFor(const QString& name, const QString& folder);

    // Loads a library from the program folder, named by its Windows file name
    // ("QvSearcher.dll", found as "QvSearcher.so") or by its own ("Spreadsheet.prd").
    bool load(const QString& name);
    // Loads a file by its absolute path; relative paths are refused.
    bool loadFile(const QString& absolutePath);
    void unload();

    bool isLoaded() const { return m_handle != nullptr; }
    const QString& filePath() const { return m_path; }
    const QString& errorText() const { return m_error; }

    void* symbol(const char* name) const;
    void* ordinal(int n) const;

    template <class F>
    F function(const char* name) const { return reinterpret_cast<F>(symbol(name)); }
    template <class F>
    F functionAt(int n) const { return reinterpret_cast<F>(ordinal(n)); }

private:
    void* m_handle = nullptr;
    QString m_path;
    QString m_error;
};
