# The suite's source folders as floors, the lowest first. A folder includes its own headers and
# those of the floors below it, never one above it; as the order is total, no two folders can
# include each other either. The build, the tests, the sanitizer script and the layering check
# all read these lists.

# The converter's domain: no Qt, no windows.
set(MORVEK_DOMAIN_FLOORS
    rendomat/localization # the strings table and the language files
    rendomat/settings     # the settings types every other floor reads
    rendomat/persistence  # profiles, lists, program settings, text files
    rendomat/media        # probing the input files
    rendomat/encoder      # running the encoder and reading its output
    rendomat/core)        # the builder, the batch engine, exports and previews

# The converter's windows: the pieces they share, each side window, then the main window.
set(MORVEK_WINDOW_FLOORS
    rendomat/ui/shared
    rendomat/ui/progress
    rendomat/ui/errors
    rendomat/ui/fileinfo
    rendomat/ui/cmdline
    rendomat/ui)

set(MORVEK_FLOORS
    platform
    common
    ${MORVEK_DOMAIN_FLOORS}
    rendomat/cli
    starttolvix
    platform/qt
    tolvix
    ${MORVEK_WINDOW_FLOORS}
    rendomat)

# Folders whose sources include no Qt header.
set(MORVEK_QT_FREE_FOLDERS
    platform
    common
    ${MORVEK_DOMAIN_FLOORS}
    rendomat/cli
    starttolvix
    tests/support)
