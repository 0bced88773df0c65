//# allFunctionsCalledOnLoad
// The first line of the game's script (emcc --extern-pre-js): it asks the browser to compile all
// of the script's functions as the script streams in, on its own threads, instead of each one
// on the page's thread at its first call; nearly all of them run before the first frame.
