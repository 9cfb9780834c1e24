// Linked once per framework layer with all of that layer's objects kept: the link
// succeeds only when the layer needs nothing but the layers it declares.
int main()
{
    return 0;
}
