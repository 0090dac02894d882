// The page's log bindings (embind): filled in with the log window.
