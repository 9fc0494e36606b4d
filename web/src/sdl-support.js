// What SDL2's browser code calls in emscripten's JavaScript library, pulled into the build
// (emscripten's own SDL2 port asks for the same two).
mergeInto(LibraryManager.library, {
  brickrun_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  brickrun_sdl_support: function () {}
});
