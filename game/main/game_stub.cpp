// Keeps the game library non-empty on a tree without game sources.
