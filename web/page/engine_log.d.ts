// The engine's log bindings as the page sees them.
