// Linked with the whole logic of the program and nothing of the windows: the build fails when a
// computation, a reader or a writer calls a window, a message box or a dialog.
int main()
{
    return 0;
}
